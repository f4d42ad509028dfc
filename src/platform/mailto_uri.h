#pragma once

#include <string>
#include <string_view>

// "mailto:" followed by address with every byte but letters, digits, "-._~" and "@"
// percent-encoded, so that an address can add no further recipient, header or body.
std::string MailtoUri(std::string_view address);

// A mailto: address from a page as the desktop's mail program may get it: the recipients and
// only the "to", "cc", "subject" and "body" fields of its query, each as written; every other
// field ("attach", "bcc", ...) and a fragment are dropped, since some mail programs attach a
// local file a field names. uri starts with "mailto:" in any letter case, already encoded.
std::string MailtoWithPlainFields(std::string_view uri);
