/*
 * Builds mailto: addresses from plain text and filters ones that are already encoded. The filter
 * cuts the fragment, splits the query at '&' and compares each field's decoded name with a short
 * list, but copies the field itself in its encoded form.
 */
#include "platform/mailto_uri.h"

namespace {

bool keptAsIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '@';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A field's name as a mail program reads it: escapes decoded, in lower case.
std::string fieldName(std::string_view field)
{
    std::string name;
    for (std::size_t i = 0; i < field.size() && field[i] != '='; ++i) {
        char c = field[i];
        // An escape needs two hex digits after the '%'; a cut-off or malformed one stays in the
        // name as written.
        if (c == '%' && i + 2 < field.size() && hexValue(field[i + 1]) >= 0 &&
            hexValue(field[i + 2]) >= 0) {
            c = static_cast<char>(hexValue(field[i + 1]) * 16 + hexValue(field[i + 2]));
            i += 2;
        }
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    return name;
}

} // namespace

std::string MailtoUri(std::string_view address)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "mailto:";
    // Each byte grows to at most three characters.
    uri.reserve(uri.size() + address.size() * 3);
    for (const char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            uri += ch;
        } else {
            uri += '%';
            // The high four bits give the first digit: '?' is 0x3F and becomes "%3F".
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    return uri;
}

std::string MailtoWithPlainFields(std::string_view uri)
{
    uri = uri.substr(0, uri.find('#'));
    const std::size_t question = uri.find('?');
    std::string kept(uri.substr(0, question));
    if (question == std::string_view::npos)
        return kept;
    char separator = '?';
    std::string_view query = uri.substr(question + 1);
    for (;;) {
        const std::size_t amp = query.find('&');
        const std::string_view field = query.substr(0, amp);
        const std::string name = fieldName(field);
        // Comparing the decoded name matters: "%62cc" reads as "bcc" and is dropped, "%63c" as
        // "cc" and is kept.
        if (name == "to" || name == "cc" || name == "subject" || name == "body") {
            kept += separator;
            // A ';' stays in its field: some mail programs read it as one more separator.
            for (const char c : field)
                kept += c == ';' ? std::string("%3B") : std::string(1, c);
            // Changes only once a field is kept, so "?bcc=x&cc=y" becomes "?cc=y", and a query
            // with no kept field leaves no '?'.
            separator = '&';
        }
        // The last field has no '&' after it, so this test comes after the field is handled.
        if (amp == std::string_view::npos)
            break;
        query.remove_prefix(amp + 1);
    }
    return kept;
}
