#include "search/caption_index.h"

#include "search/search_words.h"
#include "search/word_stems.h"

#include <algorithm>
#include <map>

CaptionIndex::CaptionIndex(SearchTopics topics) : m_topics(std::move(topics))
{
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        if (m_topics[i].indexName != "none")
            m_byIndexName.emplace(m_topics[i].indexName, int(i));
    build(m_words[0], true);
    build(m_words[1], false);
}

void CaptionIndex::build(Words &words, bool czech)
{
    std::map<QString, std::vector<int>> byWord, byStem;
    std::vector<QString> first(m_topics.size());
    words.wordCount.assign(m_topics.size(), 0);
    const StemLanguage language = czech ? StemLanguage::Czech : StemLanguage::English;
    const auto add = [](std::vector<int> &list, int topic) {
        if (list.empty() || list.back() != topic)
            list.push_back(topic);
    };
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        const QString &caption = czech ? m_topics[i].captionCZ : m_topics[i].captionEN;
        for (const WordSpan &span : WordSpans(caption)) {
            if (first[i].isEmpty())
                first[i] = span.folded;
            if (words.wordCount[i] < 255)
                ++words.wordCount[i];
            add(byWord[span.folded], int(i));
            for (const QString &stem :
                 WordStems(QStringView(caption).sliced(span.start, span.length), language))
                add(byStem[stem], int(i));
        }
    }
    words.words.reserve(byWord.size());
    words.topics.reserve(byWord.size());
    for (auto &[word, list] : byWord) {
        words.words.push_back(word);
        words.topics.push_back(std::move(list));
    }
    for (auto &[stem, list] : byStem) {
        words.stems.push_back(stem);
        words.stemTopics.push_back(std::move(list));
    }
    words.firstWord.resize(m_topics.size(), -1);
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

void CaptionIndex::topicsOfStem(const Words &index, const QString &stem,
                                std::vector<int> &out) const
{
    const auto lookIn = [&](const std::vector<QString> &keys,
                            const std::vector<std::vector<int>> &lists) {
        const auto at = std::lower_bound(keys.begin(), keys.end(), stem);
        if (at != keys.end() && *at == stem) {
            const std::vector<int> &list = lists[std::size_t(at - keys.begin())];
            out.insert(out.end(), list.begin(), list.end());
        }
    };
    lookIn(index.stems, index.stemTopics);
    lookIn(index.words, index.topics);
}

std::vector<int> CaptionIndex::match(const std::vector<QueryWord> &queryWords,
                                     std::uint8_t language, int limit, int *total) const
{
    if (total)
        *total = 0;
    if (queryWords.empty() || limit <= 0 || m_topics.empty())
        return {};
    const Words &index = m_words[language == 0 ? 0 : 1];
    // Stop words are asked only when the query has nothing else.
    std::vector<const QueryWord *> required, optional;
    for (const QueryWord &word : queryWords)
        (word.stop ? optional : required).push_back(&word);
    if (required.empty())
        required.swap(optional);
    // Per topic: how many of the required words it has met so far, how many of them as written,
    // whole, and how many stop words it holds.
    std::vector<std::uint8_t> met(m_topics.size(), 0);
    std::vector<std::uint8_t> written(m_topics.size(), 0);
    std::vector<std::uint8_t> whole(m_topics.size(), 0);
    std::vector<int> candidates;
    std::pair<int, int> firstRange{0, 0}; // the words that the first query word starts
    std::vector<int> byForm;
    for (std::size_t w = 0; w < required.size(); ++w) {
        const QString &word = required[w]->word;
        const auto begin = std::lower_bound(index.words.begin(), index.words.end(), word);
        auto end = begin;
        while (end != index.words.end() && end->startsWith(word))
            ++end;
        if (w == 0)
            firstRange = {int(begin - index.words.begin()), int(end - index.words.begin())};
        const auto meet = [&](int topic, bool asWritten, bool exact) {
            if (met[std::size_t(topic)] != w)
                return;
            met[std::size_t(topic)] = std::uint8_t(w + 1);
            written[std::size_t(topic)] += asWritten;
            whole[std::size_t(topic)] += exact;
            if (w + 1 == required.size())
                candidates.push_back(topic);
        };
        // The word itself, when a caption holds it whole, sorts first among those it starts.
        for (auto it = begin; it != end; ++it) {
            const bool exact = it == begin && *it == word;
            for (int topic : index.topics[std::size_t(it - index.words.begin())])
                meet(topic, true, exact);
        }
        // Then the other forms: captions with a word of the query word's stems, or whose word
        // has the query word, or one of its stems, as a stem.
        byForm.clear();
        if (word.size() > 1) {
            topicsOfStem(index, word, byForm);
            for (const QString &stem : required[w]->stems)
                topicsOfStem(index, stem, byForm);
        }
        std::sort(byForm.begin(), byForm.end());
        byForm.erase(std::unique(byForm.begin(), byForm.end()), byForm.end());
        for (int topic : byForm)
            meet(topic, false, false);
    }
    if (total)
        *total = int(candidates.size());
    std::vector<std::uint8_t> stops(m_topics.size(), 0);
    for (const QueryWord *stop : optional) {
        const auto at = std::lower_bound(index.words.begin(), index.words.end(), stop->word);
        if (at != index.words.end() && *at == stop->word)
            for (int topic : index.topics[std::size_t(at - index.words.begin())])
                stops[std::size_t(topic)] += 1;
    }
    struct Match {
        double score; // lower is better
        int position;
    };
    const int asked = int(required.size());
    std::vector<Match> found;
    found.reserve(candidates.size());
    for (int topic : candidates) {
        const std::size_t t = std::size_t(topic);
        const int first = index.firstWord[t];
        const bool leads = first >= firstRange.first && first < firstRange.second;
        // The share of the caption's words the query covers.
        const double covered =
            std::min(1.0, double(asked + stops[t]) / std::max(1, int(index.wordCount[t])));
        found.push_back({(asked - written[t]) * 1000.0 + (asked - whole[t]) * 100.0 +
                             (1.0 - covered) * 20.0 + (int(optional.size()) - stops[t]) * 2.0 +
                             (leads ? 0 : 1),
                         topic});
    }
    const std::size_t keep = std::min(found.size(), std::size_t(limit));
    std::partial_sort(found.begin(), found.begin() + std::ptrdiff_t(keep), found.end(),
                      [](const Match &a, const Match &b) {
                          return a.score != b.score ? a.score < b.score : a.position < b.position;
                      });
    std::vector<int> positions;
    positions.reserve(keep);
    for (std::size_t i = 0; i < keep; ++i)
        positions.push_back(found[i].position);
    return positions;
}
