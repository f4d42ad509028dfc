// ParseWholeNumber against a second, deliberately plain reading of the same rules: the text is
// taken apart piece by piece, the digits are checked against the longest allowed spelling instead
// of being accumulated, and the value comes from the standard library.

#include "platform/whole_number.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<std::int32_t> referenceReading(std::string_view text)
{
    while (startsWith(text, " "))
        text.remove_prefix(1);

    bool negative = false;
    if (startsWith(text, "-") || startsWith(text, "+")) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }

    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (startsWith(text, prefix)) {
            base = 16;
            text.remove_prefix(prefix.size());
            break;
        }
    }

    const std::string_view digits = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;

    // Leading zeros change nothing; past them a value has at most 8 hexadecimal or 10 decimal
    // digits, which fits 64 bits with room to spare.
    while (text.size() > 1 && text.front() == '0')
        text.remove_prefix(1);
    if (text.size() > (base == 16 ? 8u : 10u))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
        std::abort(); // the digits were checked above

    if (base == 10) {
        const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                            : static_cast<std::int64_t>(magnitude);
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    // Up to 32 bits, read as a two's-complement pattern; the sign negates that pattern's value,
    // with the one value that has no negation, -2^31, staying itself.
    std::int64_t value = static_cast<std::int64_t>(magnitude);
    if (value >= (std::int64_t{1} << 31))
        value -= std::int64_t{1} << 32;
    if (negative)
        value = -value;
    if (value == (std::int64_t{1} << 31))
        value = INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::string shown(const std::optional<std::int32_t> &value)
{
    return value ? std::to_string(*value) : "nothing";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> parsed = ParseWholeNumber(text);
    const std::optional<std::int32_t> expected = referenceReading(text);
    if (parsed != expected) {
        std::fprintf(stderr, "ParseWholeNumber gave %s, the rules give %s\n", shown(parsed).c_str(),
                     shown(expected).c_str());
        std::abort();
    }
    return 0;
}
