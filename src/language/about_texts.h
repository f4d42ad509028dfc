#pragma once
// The About window's texts and width under a language. Only the width tests for English
// exactly, so a language other than 0 and 1 reads as English at the Czech width.

#include <QString>
#include <cstdint>

struct AboutTexts {
    QString title;   // the product's long title
    QString caption; // the window's caption
    int outerWidth;  // frame included
};

AboutTexts AboutTextsFor(std::uint8_t language);
