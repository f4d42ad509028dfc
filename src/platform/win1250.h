#pragma once
// Captions of the table of contents are Windows-1250 bytes; the screen wants Unicode.

#include <QChar>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>
#include <vector>

// The text holds no spare capacity: captions are kept for the whole run.
QString DecodeWindows1250(std::string_view bytes);

// The same text written to out, which has room for one unit per byte (the code page has one
// character per byte); returns the end of what was written.
QChar *DecodeWindows1250Into(std::string_view bytes, QChar *out);

// The other way, by the same table read backwards, so that what is written reads back the same:
// the Windows-1250 bytes of text. The positions (in UTF-16 units of text) of characters the code
// page cannot hold, and of the C1 controls its five undefined bytes read as, go to unmappable;
// they are left out of the bytes.
std::string EncodeWindows1250(QStringView text, std::vector<qsizetype> &unmappable);
