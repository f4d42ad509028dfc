#include "search/caption_index.h"

#include "search/search_words.h"

#include <algorithm>

CaptionIndex::CaptionIndex(SearchTopics topics) : m_topics(std::move(topics))
{
    for (auto &folded : m_folded)
        folded.reserve(m_topics.size());
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        const SearchTopic &topic = m_topics[i];
        m_folded[0].push_back(QLatin1Char(' ') + FoldForSearch(topic.captionCZ));
        m_folded[1].push_back(QLatin1Char(' ') + FoldForSearch(topic.captionEN));
        if (topic.indexName != "none")
            m_byIndexName.emplace(topic.indexName, int(i));
    }
}

int CaptionIndex::byIndexName(const std::string &indexName) const
{
    const auto found = m_byIndexName.find(indexName);
    return found == m_byIndexName.end() ? -1 : found->second;
}

std::vector<int> CaptionIndex::match(const QStringList &words, std::uint8_t language,
                                     int limit) const
{
    if (words.isEmpty() || limit <= 0)
        return {};
    const std::vector<QString> &folded = m_folded[language == 0 ? 0 : 1];
    QStringList starts; // " word": a word's start within the folded caption
    for (const QString &word : words)
        starts.append(QLatin1Char(' ') + word);
    struct Match {
        int score; // lower is better
        int position;
    };
    std::vector<Match> found;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const QString &caption = folded[i];
        int whole = 0;
        bool all = true;
        for (const QString &start : starts) {
            const qsizetype at = caption.indexOf(start);
            if (at < 0) {
                all = false;
                break;
            }
            // Whole when some occurrence ends the word.
            for (qsizetype from = at; from >= 0; from = caption.indexOf(start, from + 1)) {
                const qsizetype end = from + start.size();
                if (end == caption.size() || caption[end] == QLatin1Char(' ')) {
                    ++whole;
                    break;
                }
            }
        }
        if (!all)
            continue;
        const bool leads = caption.startsWith(starts.front());
        const int score = (int(starts.size()) - whole) * 2 + (leads ? 0 : 1);
        found.push_back({score, int(i)});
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
