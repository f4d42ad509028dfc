#include "search/search_words.h"

#include <QChar>
#include <QSet>
#include <array>

namespace {

// The base letter of a character, lower case: decompositions are followed to their first
// character, so "Ů" gives "u" and "ǅ" gives "d". Zero for a character that is no part of a word.
char32_t foldCodePoint(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return c + ('a' - 'A');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return c;
        return 0;
    }
    if (QChar::category(c) >= QChar::Mark_NonSpacing && QChar::category(c) <= QChar::Mark_Enclosing)
        return 0xFFFF; // a combining mark: dropped, but it does not end the word
    if (!QChar::isLetterOrNumber(c))
        return 0;
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(c) != QChar::Canonical)
            break;
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        const char32_t first = parts.at(0).isHighSurrogate() && parts.size() > 1
                                   ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                                   : parts.at(0).unicode();
        if (first == c)
            break;
        c = first;
    }
    return QChar::toLower(c);
}

// Latin letters are most of every text: their folds are looked up, not worked out.
struct FoldTable {
    std::array<char32_t, 0x250> folds{};
    FoldTable()
    {
        for (char32_t c = 0; c < folds.size(); ++c)
            folds[c] = foldCodePoint(c);
    }
};

char32_t fold(char32_t c)
{
    static const FoldTable table;
    return c < table.folds.size() ? table.folds[c] : foldCodePoint(c);
}

void appendCodePoint(QString &out, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(static_cast<char16_t>(c));
    }
}

// Calls word(start, length, folded) for each word of text.
template <typename Word> void forEachWord(QStringView text, Word &&word)
{
    QString folded;
    qsizetype start = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        const char32_t f = fold(c);
        if (f == 0) {
            if (start >= 0 && !folded.isEmpty())
                word(start, i - start, folded);
            start = -1;
            folded.clear();
        } else {
            if (start < 0)
                start = i;
            if (f != 0xFFFF)
                appendCodePoint(folded, f);
        }
        i += width;
    }
    if (start >= 0 && !folded.isEmpty())
        word(start, i - start, folded);
}

} // namespace

QString FoldForSearch(QStringView text)
{
    QString out;
    out.reserve(text.size());
    forEachWord(text, [&](qsizetype, qsizetype, const QString &folded) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += folded;
    });
    return out;
}

std::vector<WordSpan> WordSpans(QStringView text)
{
    std::vector<WordSpan> spans;
    forEachWord(text, [&](qsizetype start, qsizetype length, const QString &folded) {
        spans.push_back({start, length, folded});
    });
    return spans;
}

QStringList QueryWords(QStringView query)
{
    QStringList words;
    forEachWord(query, [&](qsizetype, qsizetype, const QString &folded) {
        if (words.size() < MaxQueryWords && !words.contains(folded))
            words.append(folded);
    });
    return words;
}

bool MatchesAllPrefixes(QStringView folded, const QStringList &queryWords)
{
    for (const QString &word : queryWords) {
        bool found = false;
        for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1)) {
            if (at == 0 || folded[at - 1] == QLatin1Char(' ')) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

QString DistinctFoldedWords(QStringView text)
{
    QString out;
    QSet<QString> seen;
    forEachWord(text, [&](qsizetype, qsizetype, const QString &folded) {
        if (seen.contains(folded))
            return;
        seen.insert(folded);
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += folded;
    });
    return out;
}

qsizetype OriginalPrefixLength(QStringView word, qsizetype foldedLength)
{
    qsizetype produced = 0;
    qsizetype i = 0;
    while (i < word.size()) {
        char32_t c = word[i].unicode();
        qsizetype width = 1;
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i], word[i + 1]);
            width = 2;
        }
        const char32_t f = fold(c);
        if (f != 0xFFFF) {
            if (produced == foldedLength)
                break;
            produced += QChar::requiresSurrogates(f) ? 2 : 1;
        }
        i += width;
    }
    return i;
}
