#pragma once
// Whole numbers as the settings file and the table of contents write them. The grammar lives
// here alone: the viewer reads values by it, and the content checker explains by it why a text
// is no number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// How a text reads: its value, or why it has none. Optional leading blanks, an optional sign,
// then decimal digits or hexadecimal digits behind "$", "x", "X", "0x" or "0X"; nothing may
// follow. Decimal values must fit a signed 32-bit integer; hexadecimal ones may use 32 bits, read
// as a two's-complement pattern ($FFFFFFFF is -1).
struct WholeNumberReading {
    enum class Problem {
        None,
        Empty,
        OnlyBlanks,
        NoDigits,      // a sign or a prefix alone
        TrailingBlank, // blanks after the digits, and nothing else
        NotADigit,     // the character at `at`
        TooLarge,
    };
    std::optional<std::int32_t> value;
    Problem problem = Problem::None;
    bool sign = false;        // written with "+" or "-"
    bool hexadecimal = false; // written behind a prefix
    std::size_t at = 0;       // where a NotADigit problem is
};
WholeNumberReading ReadWholeNumber(std::string_view text);

// The value alone, by the same grammar.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int HexDigitValue(char c);
