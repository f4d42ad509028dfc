#pragma once
// Finding words in the text of a page the way a reader types them: letter case and diacritics
// do not count ("oblaku" finds "Oblaků"), and a run of blanks is one blank. Positions are those
// of the original text, so a match can be marked where it stands.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <vector>

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange &) const = default;
};

// The base letter of a character in lower case ("Ů" → 'u'); a combining mark gives 0, any
// other character stays itself.
char32_t FoldCharacter(char32_t c);

// text folded as FindInText compares it: every character folded, combining marks dropped,
// every run of blanks (spaces, line ends, no-break spaces) one space.
QString FoldForFind(QStringView text);

enum class FindAt {
    Anywhere,   // as the find bar looks for what is typed
    WordStarts, // only where a word begins, as search matches its words
};

// Every place where one of terms occurs in text, in order, none overlapping; at most limit of
// them. Each term is folded as the text is; empty terms find nothing.
std::vector<TextRange> FindInText(QStringView text, const QStringList &terms,
                                  std::size_t limit = 10000, FindAt at = FindAt::Anywhere);
