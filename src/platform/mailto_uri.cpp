/*
 * Percent-encodes an address byte by byte into a mailto URI; '?' becomes "%3F", so it starts no
 * header fields.
 */
#include "platform/mailto_uri.h"

namespace {

bool keptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '@';
}

} // namespace

std::string MailtoUri(std::string_view address)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "mailto:";
    uri.reserve(uri.size() + address.size() * 3);
    for (const char ch : address) {
        // Where char is signed, bytes above 127 would index before hex; unsigned, 0xC3 gives 12
        // and 3, "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            uri += ch;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri;
}
