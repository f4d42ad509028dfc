#include "orvik-check/caption_encoding.h"

#include <algorithm>
#include <cstdio>

namespace {

// Length of the UTF-8 sequence that starts at bytes[i], or 0 when none is valid there.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

bool LooksLikeUtf8(std::string_view bytes)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8Sequence(bytes, i);
        if (length == 0)
            return false;
        multiByte = true;
        i += length;
    }
    return multiByte;
}

std::vector<unsigned char> UndefinedWindows1250Bytes(std::string_view bytes)
{
    std::vector<unsigned char> found;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool undefined = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
        if (undefined && std::find(found.begin(), found.end(), b) == found.end())
            found.push_back(b);
    }
    return found;
}

std::string ByteList(const std::vector<unsigned char> &bytes)
{
    std::string out;
    for (const unsigned char b : bytes) {
        char text[8];
        std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(b));
        out += (out.empty() ? "" : ", ") + std::string(text);
    }
    return out;
}
