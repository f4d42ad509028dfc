/*
 * Turns the captions into two inverted indexes, one per language, and answers queries from them by
 * prefix lookup. The constructor builds both from the stored topics, and a topic's position in
 * that list is its identity throughout. A query narrows the topics word by word, then scores and
 * sorts those that met every word. Queries only read the members; their working state is local.
 */
#include "search/caption_index.h"

#include "search/search_words.h"

#include <algorithm>
#include <map>

CaptionIndex::CaptionIndex(SearchTopics topics) : m_topics(std::move(topics))
{
    // emplace keeps the entry already there, so the first of several topics with the same index
    // name wins. The name "none" is not entered, so looking it up gives -1.
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        if (m_topics[i].indexName != "none")
            m_byIndexName.emplace(m_topics[i].indexName, int(i));
    build(m_words[0], true);
    build(m_words[1], false);
}

void CaptionIndex::build(Words &words, bool czech)
{
    std::map<QString, std::vector<int>> byWord;
    std::vector<QString> first(m_topics.size());
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        const QString &caption = czech ? m_topics[i].captionCZ : m_topics[i].captionEN;
        for (const WordSpan &span : WordSpans(caption)) {
            if (first[i].isEmpty())
                first[i] = span.folded;
            // Topics are visited in ascending order, so a word repeated within one caption can
            // only duplicate the last entry.
            std::vector<int> &list = byWord[span.folded];
            if (list.empty() || list.back() != int(i))
                list.push_back(int(i));
        }
    }
    words.words.reserve(byWord.size());
    words.topics.reserve(byWord.size());
    for (auto &[word, list] : byWord) {
        words.words.push_back(word);
        words.topics.push_back(std::move(list));
    }
    words.firstWord.resize(m_topics.size(), -1);
    // Word numbers exist only once the sorted list is complete, hence this second pass. Each first
    // word is in that list, so lower_bound lands exactly on it.
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        if (!first[i].isEmpty())
            words.firstWord[i] =
                int(std::lower_bound(words.words.begin(), words.words.end(), first[i]) -
                    words.words.begin());
}

int CaptionIndex::byIndexName(const std::string &indexName) const
{
    const auto found = m_byIndexName.find(indexName);
    return found == m_byIndexName.end() ? -1 : found->second;
}

// The query words are compared as they are with the folded caption words, so they must come folded
// the same way.
std::vector<int> CaptionIndex::match(const QStringList &words, std::uint8_t language,
                                     int limit) const
{
    if (words.isEmpty() || limit <= 0 || m_topics.empty())
        return {};
    const Words &index = m_words[language == 0 ? 0 : 1];
    // Per topic: how many of the query's words it has met so far, and how many of them whole.
    std::vector<std::uint8_t> met(m_topics.size(), 0);
    std::vector<std::uint8_t> whole(m_topics.size(), 0);
    std::vector<int> candidates;
    std::pair<int, int> firstRange{0, 0}; // the words that the first query word starts
    for (int w = 0; w < words.size(); ++w) {
        const QString &word = words[w];
        // In sorted order the words that share a prefix stand together, so the scan can stop at
        // the first that does not start with it.
        const auto begin = std::lower_bound(index.words.begin(), index.words.end(), word);
        auto end = begin;
        while (end != index.words.end() && end->startsWith(word))
            ++end;
        if (w == 0)
            firstRange = {int(begin - index.words.begin()), int(end - index.words.begin())};
        // The word itself, when a caption holds it whole, sorts first among those it starts.
        for (auto it = begin; it != end; ++it) {
            const bool exact = it == begin && *it == word;
            for (int topic : index.topics[std::size_t(it - index.words.begin())]) {
                // Only a topic that has met all w earlier words goes on. Raising its count at once
                // also keeps a second caption word with the same prefix from counting it twice, so
                // candidates holds no duplicates.
                if (met[std::size_t(topic)] != w)
                    continue;
                met[std::size_t(topic)] = std::uint8_t(w + 1);
                whole[std::size_t(topic)] += exact;
                if (w + 1 == words.size())
                    candidates.push_back(topic);
            }
        }
    }
    struct Match {
        int score; // lower is better
        int position;
    };
    std::vector<Match> found;
    found.reserve(candidates.size());
    for (int topic : candidates) {
        const int first = index.firstWord[std::size_t(topic)];
        const bool leads = first >= firstRange.first && first < firstRange.second;
        // Each word not held whole costs 2 and not leading costs 1, so wholeness outweighs
        // leading. For two words, both whole but not leading scores 1; one whole and leading
        // scores 2.
        found.push_back(
            {(int(words.size()) - whole[std::size_t(topic)]) * 2 + (leads ? 0 : 1), topic});
    }
    const std::size_t keep = std::min(found.size(), std::size_t(limit));
    std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(keep), found.end(),
                      [](const Match &a, const Match &b) {
                          // Positions differ between matches, so equal scores still have a
                          // definite order.
                          return a.score != b.score ? a.score < b.score : a.position < b.position;
                      });
    std::vector<int> positions;
    positions.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i)
        positions.push_back(found[i].position);
    return positions;
}
