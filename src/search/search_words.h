#pragma once
// How search compares words: letter case, diacritics and compatibility forms do not count
// ("Oblaků" is "oblaku", the ligature "ﬁ" is "fi", a full-width "Ａ" is "a"), and a word is a run
// of letters and digits. Captions, page text and queries all go through these, and
// the index is fed the folded words, so every side of a comparison folds the same way.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <utility>
#include <vector>

// One word of a text: where it stands (UTF-16 positions) and its folded form.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    QString folded;
};

// The text in lower case without diacritics; letters and digits only are kept, one character for
// one (combining marks are dropped; a compatibility form gives what NFKC makes of it, "ﬁ" two
// letters), everything else becomes a space.
QString FoldForSearch(QStringView text);

// The words of a text, in order.
std::vector<WordSpan> WordSpans(QStringView text);

// Calls word(start, length, folded) for each word of text, in order, until it gives false; a
// word that starts with none of starts comes with an empty folded form: it is not folded beyond
// its first letter.
void ForEachWordStarting(QStringView text, const QStringList &starts,
                         const std::function<bool(qsizetype, qsizetype, QStringView)> &word);

// The fewest consecutive words of text that hold, for each of groups, a word that starts with
// one of the group's folded starts; 0 when a group has none there. How close together a query's
// words stand on a page.
int SmallestWindow(QStringView text, const std::vector<QStringList> &groups);
// The same for the groups before first and for all of them, in one walk over the text.
std::pair<int, int> SmallestWindows(QStringView text, const std::vector<QStringList> &groups,
                                    std::size_t first);

// The folded words of a query, without repeats, at most MaxQueryWords of them.
inline constexpr int MaxQueryWords = 8;
QStringList QueryWords(QStringView query);

// True when every query word is the start of some word of folded, a text made by FoldForSearch.
bool MatchesAllPrefixes(QStringView folded, const QStringList &queryWords);

// A stretch of a text: where it starts and how long it is (UTF-16 units).
struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The folded words of a text, each once, in order of first appearance, separated by spaces: what
// the index is given (it ranks by where a word occurs, not how often). originals, when given,
// gets where each of them first stands in text, in the same order (for its word forms).
QString DistinctFoldedWords(QStringView text, std::vector<TextRange> *originals = nullptr);

// How many UTF-16 units of word make up its first foldedLength folded characters, combining marks
// that follow them included: what of a word a matched prefix covers.
qsizetype OriginalPrefixLength(QStringView word, qsizetype foldedLength);

// A word of a query as the captions and the index are asked it.
struct QueryWord {
    QString word;      // folded, as typed
    QStringList stems; // its stems in the query's language (word_stems.h), folded
    bool stop = false; // a stop word: it adds rank where it occurs, and removes no result
};

// True for a query word that the page index matches only as a whole word, never as the start
// of a longer one: a single letter, or a number of one or two digits ("16" is not "160").
bool MatchedWhole(QStringView folded);

// True for the commonest words of Czech and English ("a", "the", "na", "of"...), folded.
bool IsStopWord(QStringView folded);
