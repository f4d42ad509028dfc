#include "search/search_results.h"

#include "search/search_words.h"

#include <algorithm>

namespace {

// Length of the longest of words that starts folded; 0 when none does.
qsizetype matchedLength(const QString &folded, const QStringList &words)
{
    qsizetype best = 0;
    for (const QString &word : words)
        if (folded.startsWith(word))
            best = std::max(best, word.size());
    return best;
}

void markSpans(MarkedText &out, QStringView text, const std::vector<WordSpan> &spans,
               qsizetype offset, const QStringList &words)
{
    for (const WordSpan &span : spans) {
        const qsizetype folded = matchedLength(span.folded, words);
        if (folded == 0)
            continue;
        const qsizetype length = OriginalPrefixLength(text.sliced(span.start, span.length), folded);
        out.marks.append({span.start - offset, length});
    }
}

} // namespace

MarkedText MarkWords(const QString &text, const QStringList &words)
{
    MarkedText out{text, {}};
    markSpans(out, text, WordSpans(text), 0, words);
    return out;
}

MarkedText MakeSnippet(QStringView text, const QStringList &words, int maxChars)
{
    // The words are looked for in the start of a long page only, so a snippet costs little.
    constexpr qsizetype Looked = 16384;
    text = text.first(std::min(text.size(), Looked));
    const std::vector<WordSpan> spans = WordSpans(text);
    // The window of spans that holds the most different words, first found wins.
    std::size_t bestFirst = 0;
    int bestCount = 0;
    constexpr std::size_t Window = 12; // words
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (matchedLength(spans[i].folded, words) == 0)
            continue;
        QList<int> seen;
        for (std::size_t j = i; j < std::min(spans.size(), i + Window); ++j)
            for (int w = 0; w < words.size(); ++w)
                if (spans[j].folded.startsWith(words[w]) && !seen.contains(w))
                    seen.append(w);
        if (int(seen.size()) > bestCount) {
            bestCount = int(seen.size());
            bestFirst = i;
            if (bestCount == words.size())
                break;
        }
    }
    // Start a few words before the first match, at a word's start.
    qsizetype start = 0;
    if (bestCount > 0 && !spans.empty()) {
        const std::size_t lead = bestFirst >= 4 ? bestFirst - 4 : 0;
        start = spans[lead].start;
    }
    qsizetype end = std::min(text.size(), start + maxChars);
    if (end < text.size()) {
        // Cut at a word's end.
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), end);
        if (space > start + maxChars / 2)
            end = space;
    }
    MarkedText out;
    const QString ellipsis = QStringLiteral("…");
    if (start > 0)
        out.text = ellipsis;
    const qsizetype offset = start - out.text.size();
    out.text += text.sliced(start, end - start);
    std::vector<WordSpan> inside;
    for (const WordSpan &span : spans)
        if (span.start >= start && span.start + span.length <= end)
            inside.push_back(span);
    markSpans(out, text, inside, offset, words);
    if (end < text.size())
        out.text += ellipsis;
    return out;
}
