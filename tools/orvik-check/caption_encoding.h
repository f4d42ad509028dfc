#pragma once
// Tests of caption bytes against the one encoding the viewer shows: Windows-1250.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text the bytes mean as UTF-8 when they hold at least one multi-byte sequence and are valid
// UTF-8 throughout: text saved as UTF-8 by mistake, which the reader would see as garbled letters.
// Nothing otherwise; Czech written in Windows-1250 almost never forms valid UTF-8.
std::optional<QString> MistakenUtf8(std::string_view bytes);

// The distinct bytes that Windows-1250 leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98), in the
// order they first occur.
std::vector<unsigned char> UndefinedWindows1250Bytes(std::string_view bytes);

// "0x81" or "0x81, 0x90".
std::string ByteList(const std::vector<unsigned char> &bytes);
