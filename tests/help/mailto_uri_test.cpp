// A configured address becomes one mailto link that can carry no second recipient or header.
#include "platform/mailto_uri.h"

#include <gtest/gtest.h>

namespace {

// MailtoUri takes a bare address, so ? and & are encoded as part of it, whereas
// MailtoWithPlainFields below takes a finished link and reads them as separators.
TEST(MailtoUri, EncodesEverythingThatCouldEndTheAddress)
{
    const struct {
        const char *address;
        // The @ stays as it is, even a second one; encoding the comma as %2C is what keeps two
        // addresses from being read as a list. A literal % becomes %25, so it cannot start an
        // escape, and UTF-8 text is encoded byte by byte: C3 A1 gives %C3%A1.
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

// A mail link of a page reaches the mail program with its recipients and plain fields only.
TEST(MailtoWithPlainFields, DropsEveryFieldButToCcSubjectAndBody)
{
    // Field names are matched without regard to case and after decoding: %61ttach counts as attach
    // and is dropped, while %73ubject counts as subject and is handed on in its original spelling.
    const struct {
        const char *link;
        // A semicolon inside a kept value becomes %3B, so a mail program that splits fields there
        // finds no attach. The fragment from # on is cut, empty fields vanish, and the ? goes too
        // when no field is left.
        const char *handed;
    } cases[] = {
        {"mailto:a@example.org", "mailto:a@example.org"},
        {"mailto:a@example.org?subject=Hi&body=Text", "mailto:a@example.org?subject=Hi&body=Text"},
        {"mailto:a@example.org?attach=/etc/passwd", "mailto:a@example.org"},
        {"mailto:a@example.org?attach=%2Fetc%2Fpasswd&subject=x", "mailto:a@example.org?subject=x"},
        {"mailto:?to=a@example.org&bcc=b@example.org&cc=c@example.org",
         "mailto:?to=a@example.org&cc=c@example.org"},
        {"MAILTO:a@example.org?ATTACHMENT=x&Subject=y", "MAILTO:a@example.org?Subject=y"},
        {"mailto:a@example.org?%61ttach=x&%73ubject=y", "mailto:a@example.org?%73ubject=y"},
        {"mailto:a@example.org?subject=x;attach=/etc/passwd",
         "mailto:a@example.org?subject=x%3Battach=/etc/passwd"},
        {"mailto:a@example.org?body=x#attach=y", "mailto:a@example.org?body=x"},
        {"mailto:a@example.org?&&subject&in-reply-to=x", "mailto:a@example.org?subject"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MailtoWithPlainFields(c.link), c.handed) << c.link;
}

} // namespace
