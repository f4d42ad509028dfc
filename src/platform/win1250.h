#pragma once
// Captions of the table of contents are Windows-1250 bytes; the screen wants Unicode.

#include <QChar>
#include <QString>
#include <string_view>

// The text holds no spare capacity: captions are kept for the whole run.
QString DecodeWindows1250(std::string_view bytes);

// The same text written to out, which has room for one unit per byte (the code page has one
// character per byte); returns the end of what was written.
QChar *DecodeWindows1250Into(std::string_view bytes, QChar *out);
