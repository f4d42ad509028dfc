#pragma once
// The topics' captions, folded once, searched in memory: this answers at once, before and while
// the page index is built.

#include "search/search_topic.h"

#include <QStringList>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CaptionIndex {
public:
    explicit CaptionIndex(SearchTopics topics);

    // Positions in topics() of the topics whose caption in language (0 Czech, else English)
    // holds every word as a word's start, best first: captions that hold the words whole before
    // those that hold only their starts, then captions that begin with the first word, then in
    // the tree's order. At most limit of them.
    std::vector<int> match(const QStringList &words, std::uint8_t language, int limit) const;

    const SearchTopics &topics() const { return m_topics; }
    // Position of the first topic with indexName, or -1.
    int byIndexName(const std::string &indexName) const;
    static const QString &caption(const SearchTopic &topic, std::uint8_t language)
    {
        return language == 0 ? topic.captionCZ : topic.captionEN;
    }

private:
    SearchTopics m_topics;
    std::vector<QString> m_folded[2]; // " word word" per topic, Czech and English
    std::unordered_map<std::string, int> m_byIndexName;
};
