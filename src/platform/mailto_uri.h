#pragma once

#include <string>
#include <string_view>

// "mailto:" followed by address with every byte but letters, digits, "-._~" and "@"
// percent-encoded, so that an address can add no further recipient, header or body.
std::string MailtoUri(std::string_view address);
