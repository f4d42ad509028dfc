/*
 * Reads one number from left to right: blanks, sign, base prefix, then digits up to the end of the
 * text. The digits build an unsigned magnitude, checked after each one against the limit for its
 * base and sign, and the sign is applied last.
 */
#include "platform/whole_number.h"

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

namespace {

} // namespace

std::optional<std::int32_t> ParseWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Empty and all-blank texts end here too.
    if (i == text.size())
        return std::nullopt; // a sign or prefix without digits

    // Accumulate the magnitude in 64 bits; the limits below keep it from overflowing.
    std::uint64_t magnitude = 0;
    // Negative decimals reach one further: -2147483648 passes, 2147483648 does not.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    for (; i < text.size(); ++i) {
        const int digit =
            hex ? HexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }

    // Hexadecimal digits are a 32-bit pattern; the sign then negates the pattern's value.
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    // Unsigned subtraction wraps, so the lowest value needs no special case: 0x80000000 negates to
    // itself, and -$FFFFFFFF gives 1.
    const std::uint32_t result = negative ? (0u - pattern) : pattern;
    return static_cast<std::int32_t>(result);
}
