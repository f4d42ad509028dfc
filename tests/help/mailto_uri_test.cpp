// A configured address becomes one mailto link that can carry no second recipient or header.
#include "platform/mailto_uri.h"

#include <gtest/gtest.h>

namespace {

TEST(MailtoUri, EncodesEverythingThatCouldEndTheAddress)
{
    // In these cases letters, digits, "@", ".", "-", "_" and "~" pass unchanged, and other bytes
    // become % and two upper-case hex digits. A literal "%" is encoded too, giving %25. Encoding
    // goes by byte, not by character, so the two UTF-8 bytes C3 A1 give %C3%A1. An empty address
    // leaves the bare scheme.
    const struct {
        const char *address;
        const char *uri;
    } cases[] = {
        {"editor@example.org", "mailto:editor@example.org"},
        {"first.last-x_y~z@sub.example.org", "mailto:first.last-x_y~z@sub.example.org"},
        {"a+b@example.org", "mailto:a%2Bb@example.org"},
        {"a@example.org?cc=evil@example.net&body=x",
         "mailto:a@example.org%3Fcc%3Devil@example.net%26body%3Dx"},
        {"a@example.org,evil@example.net", "mailto:a@example.org%2Cevil@example.net"},
        {"a@example.org#x", "mailto:a@example.org%23x"},
        {"100%@example.org", "mailto:100%25@example.org"},
        {"a b@example.org\r\nBcc: c", "mailto:a%20b@example.org%0D%0ABcc%3A%20c"},
        {"jan.nov\xC3\xA1k@example.org", "mailto:jan.nov%C3%A1k@example.org"},
        {"", "mailto:"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MailtoUri(c.address), c.uri) << c.address;
}

} // namespace
