/*
 * Searches a folded copy of the text and reports places in the original. While folding, the index
 * each UTF-16 unit came from is noted beside it; the terms are folded by the same rules, and each
 * hit in the copy is taken back through those indexes. The hits of all terms are then sorted by
 * start and thinned until none overlap.
 */
#include "viewer/text_find.h"

#include <QChar>
#include <algorithm>
#include <array>

namespace {

char32_t foldCodePoint(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    if (category >= QChar::Mark_NonSpacing && category <= QChar::Mark_Enclosing)
        return 0;
    // Canonical decompositions start with the base letter: "ů" is "u" and a ring above.
    for (int depth = 0; depth < 4 && QChar::decompositionTag(c) == QChar::Canonical; ++depth) {
        // The first character may decompose in its turn: in Unicode U+01D8 is U+00FC with an
        // acute, and U+00FC is u with a diaeresis.
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        const char32_t first = parts.size() > 1 && parts.at(0).isHighSurrogate()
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
        // Calls foldCodePoint, not FoldCharacter, which would enter its own static table while
        // that is still being built.
        for (char32_t c = 0; c < folds.size(); ++c)
            folds[c] = foldCodePoint(c);
    }
};

bool isBlank(char32_t c)
{
    return c == 0xA0 || QChar::isSpace(c);
}

// The folded text and, for each of its characters, where it came from in the original.
struct Folded {
    QString text;
    // As long as text, one entry per UTF-16 unit, and never decreasing.
    std::vector<qsizetype> from;
};

Folded fold(QStringView text)
{
    Folded out;
    out.text.reserve(text.size());
    out.from.reserve(static_cast<std::size_t>(text.size()));
    bool blank = false;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (isBlank(c)) {
            if (!blank) {
                out.text += QLatin1Char(' ');
                out.from.push_back(i);
            }
            // A dropped mark leaves this flag alone, so blanks with only a mark between them still
            // make one space.
            blank = true;
        } else if (const char32_t f = FoldCharacter(c)) {
            blank = false;
            const qsizetype before = out.text.size();
            if (QChar::requiresSurrogates(f)) {
                out.text += QChar(QChar::highSurrogate(f));
                out.text += QChar(QChar::lowSurrogate(f));
            } else {
                out.text += QChar(static_cast<char16_t>(f));
            }
            // Both halves of a surrogate pair get the index where the original character starts.
            for (qsizetype k = before; k < out.text.size(); ++k)
                out.from.push_back(i);
        }
        i += width;
    }
    return out;
}

} // namespace

char32_t FoldCharacter(char32_t c)
{
    static const FoldTable table;
    return c < table.folds.size() ? table.folds[c] : foldCodePoint(c);
}

QString FoldForFind(QStringView text)
{
    return fold(text).text;
}

std::vector<TextRange> FindInText(QStringView text, const QStringList &terms, std::size_t limit,
                                  FindAt place)
{
    const Folded folded = fold(text);
    std::vector<TextRange> found;
    for (const QString &term : terms) {
        const QString needle = FoldForFind(term).trimmed();
        // An empty needle would match at once and advance by nothing, finding the same place again
        // and again.
        if (needle.isEmpty())
            continue;
        for (qsizetype at = folded.text.indexOf(needle); at >= 0 && found.size() < limit * 2;
             at = folded.text.indexOf(needle, at + needle.size())) {
            // "oblak" in "podoblaku" is found at 3, after a "d", and is passed over.
            if (place == FindAt::WordStarts && at > 0 && folded.text[at - 1].isLetterOrNumber())
                continue;
            const qsizetype end = at + needle.size();
            // With "u" and a separate ring in "Oblaků je", "oblaku" ends at 6 in the copy; the
            // space there came from 7, so the range is 7 long.
            const qsizetype start = folded.from[static_cast<std::size_t>(at)];
            // Up to the next character kept, so the marks of the last letter come along.
            const qsizetype stop =
                end < folded.text.size() ? folded.from[static_cast<std::size_t>(end)] : text.size();
            found.push_back({start, stop - start});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const TextRange &a, const TextRange &b) { return a.start < b.start; });
    // Several terms can meet at one place: the first one there wins.
    std::vector<TextRange> kept;
    for (const TextRange &range : found) {
        if (kept.size() == limit)
            break;
        // After a range at 0 of length 6, one starting at 3 is dropped and one at 6 is kept.
        if (kept.empty() || range.start >= kept.back().start + kept.back().length)
            kept.push_back(range);
    }
    return kept;
}
