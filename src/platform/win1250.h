#pragma once
// Captions of the table of contents are Windows-1250 bytes; the screen wants Unicode.

#include <QString>
#include <string_view>

// The text holds no spare capacity: captions are kept for the whole run.
QString DecodeWindows1250(std::string_view bytes);
