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

// The one reading of the grammar. The loader only needs the value, and stops at the first fault
// (it reads a number on every line); explained, the rest is looked at to tell what the fault is.
template <bool Explained> WholeNumberReading read(std::string_view text)
{
    using Problem = WholeNumberReading::Problem;
    WholeNumberReading reading;
    const auto fail = [&reading](Problem problem) {
        reading.problem = problem;
        return reading;
    };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return fail(text.empty() ? Problem::Empty : Problem::OnlyBlanks);
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        reading.sign = true;
        negative = text[i] == '-';
        ++i;
    }

    bool &hex = reading.hexadecimal;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size())
        return fail(Problem::NoDigits);

    // Accumulate the magnitude in 64 bits; it stops growing past the limit, so it never
    // overflows.
    std::uint64_t magnitude = 0;
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    bool tooLarge = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        const int digit =
            hex ? HexDigitValue(text[j]) : (text[j] >= '0' && text[j] <= '9' ? text[j] - '0' : -1);
        if (digit < 0) {
            if (Explained && j > i && text.find_first_not_of(' ', j) == std::string_view::npos)
                return fail(Problem::TrailingBlank);
            reading.at = j;
            return fail(Problem::NotADigit);
        }
        if (tooLarge)
            continue;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        tooLarge = magnitude > limit;
        if (!Explained && tooLarge)
            return fail(Problem::TooLarge);
    }
    if (tooLarge)
        return fail(Problem::TooLarge);

    // Hexadecimal digits are a 32-bit pattern; the sign then negates the pattern's value.
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    const std::uint32_t result = negative ? (0u - pattern) : pattern;
    reading.value = static_cast<std::int32_t>(result);
    return reading;
}

} // namespace

WholeNumberReading ReadWholeNumber(std::string_view text)
{
    return read<true>(text);
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text)
{
    return read<false>(text).value;
}
