#pragma once
// The topics' captions, folded once, searched in memory: this answers at once, before and while
// the page index is built. Each language keeps its caption words sorted, each with the topics
// that hold it, so a query reads only the words it starts and the topics they lead to.

#include "search/search_topic.h"

#include <QString>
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
    struct Words {
        std::vector<QString> words;           // sorted, each once
        std::vector<std::vector<int>> topics; // ascending positions, per word
        std::vector<int> firstWord;           // per topic: its caption's first word, or -1
    };
    void build(Words &words, bool czech);

    SearchTopics m_topics;
    Words m_words[2]; // Czech, English
    std::unordered_map<std::string, int> m_byIndexName;
};
