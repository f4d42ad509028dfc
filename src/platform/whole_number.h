#pragma once
// Whole numbers as the settings file and the table of contents write them.

#include <cstdint>
#include <optional>
#include <string_view>

// Optional leading blanks, an optional sign, then decimal digits or hexadecimal digits behind
// "$", "x", "X", "0x" or "0X"; nothing may follow. Decimal values must fit a signed 32-bit
// integer; hexadecimal ones may use 32 bits, read as a two's-complement pattern ($FFFFFFFF is -1).
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// The value of a hexadecimal digit (0-9, a-f, A-F), or -1 for any other character.
int HexDigitValue(char c);
