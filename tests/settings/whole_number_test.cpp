/*
 * Checks with two tables how text becomes a 32-bit whole number. The first pairs accepted texts
 * with their values and lists refused ones; the second gives the reason for a refusal and the
 * notation found. Each text of the second also goes through ParseWholeNumber, so the two functions
 * cannot drift apart on it.
 */
#include "platform/whole_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace {

struct WholeNumberCase {
    std::string text;
    // Empty means the text must be refused, which differs from an accepted 0.
    std::optional<std::int32_t> expected;
};

TEST(WholeNumber, ParsesExactlyTheWholeNumberSyntax)
{
    // Decimal stops at the signed range, while hexadecimal may fill all 32 bits and is read as
    // two's complement: $80000000 gives INT_MIN and $FFFFFFFF gives -1, but $100000000 needs a
    // 33rd bit. Leading zeros do not count towards that. The case with a zero byte passes its
    // length, since the string would otherwise end before that byte, and \xff stands apart from
    // the 5 so that the escape does not take it in as a digit.
    const WholeNumberCase cases[] = {
        // decimal
        {"0", 0},
        {"007", 7},
        {"123", 123},
        {"   42", 42},
        {"+7", 7},
        {"-7", -7},
        {"  -0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        // hexadecimal behind each prefix
        {"$FF", 255},
        {"$ff", 255},
        {"x1A", 26},
        {"X1a", 26},
        {"0x64", 100},
        {"0X64", 100},
        {"  -$10", -16},
        {"+0x10", 16},
        {"$000000010", 16},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"0xffffffff", -1},
        {"$100000000", std::nullopt},
        {"$FFFFFFFFFFFFFFFFF", std::nullopt},
        // nothing to read
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"x", std::nullopt},
        {"0x", std::nullopt},
        {"-0x", std::nullopt},
        // anything else in the way
        {"12a", std::nullopt},
        {"12 ", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"\t5", std::nullopt},
        {"$G", std::nullopt},
        {"$-5", std::nullopt},
        {"0x$5", std::nullopt},
        {"00x5", std::nullopt},
        {std::string("5\0", 2), std::nullopt},
        {"\xff"
         "5",
         std::nullopt},
    };
    for (const WholeNumberCase &c : cases)
        EXPECT_EQ(ParseWholeNumber(c.text), c.expected) << "text: \"" << c.text << '"';
}

// Why a text is no number, and how it was written: what the content checker tells an author.
TEST(WholeNumber, ReadingSaysWhyATextIsNoNumberAndHowItIsWritten)
{
    using Problem = WholeNumberReading::Problem;
    // A blank counts as trailing only after a digit: "10 " is TrailingBlank, while "$ " is
    // NotADigit at 1.
    const struct {
        std::string text;
        Problem problem;
        bool sign;
        bool hexadecimal;
        // Index from 0 in the whole text, prefix included: the G of x1G is at 2. Compared for
        // NotADigit only.
        std::size_t at;
    } cases[] = {
        {"", Problem::Empty, false, false, 0},
        {"   ", Problem::OnlyBlanks, false, false, 0},
        {" -", Problem::NoDigits, true, false, 0},
        {"+0x", Problem::NoDigits, true, true, 0},
        {"10 ", Problem::TrailingBlank, false, false, 0},
        {"$ ", Problem::NotADigit, false, true, 1},
        {"1O", Problem::NotADigit, false, false, 1},
        {"x1G", Problem::NotADigit, false, true, 2},
        {"1 2", Problem::NotADigit, false, false, 1},
        // A character that is no digit counts before the size.
        {"99999999999z", Problem::NotADigit, false, false, 11},
        {"99999999999 ", Problem::TrailingBlank, false, false, 0},
        {"99999999999", Problem::TooLarge, false, false, 0},
        {"$100000000", Problem::TooLarge, false, true, 0},
        {" +15", Problem::None, true, false, 0},
        {"0X14", Problem::None, false, true, 0},
    };
    for (const auto &c : cases) {
        const WholeNumberReading reading = ReadWholeNumber(c.text);
        EXPECT_EQ(reading.problem, c.problem) << "text: \"" << c.text << '"';
        EXPECT_EQ(reading.value.has_value(), c.problem == Problem::None) << c.text;
        EXPECT_EQ(reading.value, ParseWholeNumber(c.text)) << c.text;
        EXPECT_EQ(reading.sign, c.sign) << c.text;
        EXPECT_EQ(reading.hexadecimal, c.hexadecimal) << c.text;
        if (c.problem == Problem::NotADigit) {
            EXPECT_EQ(reading.at, c.at) << c.text;
        }
    }
}

} // namespace
