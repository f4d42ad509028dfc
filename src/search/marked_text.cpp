#include "search/search_results.h"

#include "search/search_words.h"

#include <algorithm>
#include <bit>
#include <vector>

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
    // The words are looked for in the start of a long page only, so a snippet costs little; the
    // walk stops once a window holds every word and the snippet's text is behind it.
    constexpr qsizetype Looked = 16384;
    text = text.first(std::min(text.size(), Looked));
    struct Word {
        qsizetype start, length;
        int matched;    // folded length of the longest query word it starts with; 0 for none
        unsigned which; // the query words it starts with, as bits
    };
    std::vector<Word> spans;
    spans.reserve(256);
    constexpr std::size_t Window = 12; // words
    const unsigned all = words.size() >= 32 ? ~0u : (1u << words.size()) - 1;
    std::size_t bestFirst = 0;
    int bestCount = 0;
    qsizetype stopAt = -1; // once the best window is complete: where its snippet ends
    const auto countIn = [&](std::size_t first) {
        unsigned seen = 0;
        for (std::size_t j = first; j < std::min(spans.size(), first + Window); ++j)
            seen |= spans[j].which;
        return std::popcount(seen);
    };
    // Words that start with no query word's first letter are not folded beyond it.
    ForEachWordStarting(text, words, [&](qsizetype start, qsizetype length, QStringView folded) {
        if (stopAt >= 0 && start > stopAt)
            return false;
        Word word{start, length, 0, 0};
        for (int w = 0; w < words.size() && w < 32; ++w)
            if (folded.startsWith(words[w])) {
                word.which |= 1u << w;
                word.matched = std::max(word.matched, int(words[w].size()));
            }
        spans.push_back(word);
        // A window ending here may be the best one so far (first found wins).
        if (word.which != 0 && stopAt < 0) {
            const std::size_t last = spans.size() - 1;
            for (std::size_t first = last + 1 > Window ? last + 1 - Window : 0; first <= last;
                 ++first) {
                if (spans[first].which == 0)
                    continue;
                const int count = countIn(first);
                if (count > bestCount) {
                    bestCount = count;
                    bestFirst = first;
                }
                break; // the earliest start of a window that holds this word
            }
            if (unsigned(bestCount) == unsigned(std::popcount(all)))
                stopAt = spans[bestFirst >= 4 ? bestFirst - 4 : 0].start + maxChars;
        }
        return true;
    });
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
    for (const Word &span : spans)
        if (span.matched > 0 && span.start >= start && span.start + span.length <= end)
            out.marks.append(
                {span.start - offset,
                 OriginalPrefixLength(text.sliced(span.start, span.length), span.matched)});
    if (end < text.size())
        out.text += ellipsis;
    return out;
}
