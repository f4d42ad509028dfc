#pragma once
// The topics' captions, folded once, searched in memory: this answers at once, before and while
// the page index is built. Each language keeps its caption words sorted, each with the topics
// that hold it, so a query reads only the words it starts and the topics they lead to.

#include "search/search_topic.h"
#include "search/search_words.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CaptionIndex {
  public:
    // Stops early once cancel (may be null) is set, leaving an index that finds less.
    explicit CaptionIndex(SearchTopics topics, const std::atomic<bool> *cancel = nullptr);
    // Only the topics and their index names (a fraction of the folding's time): byIndexName()
    // answers at once, match() finds nothing until fold() has run.
    struct FoldLater {};
    CaptionIndex(SearchTopics topics, FoldLater);
    // Folds the captions; once, from one thread, before any match() that should find them.
    void fold(const std::atomic<bool> *cancel = nullptr);
    bool folded() const { return m_folded.load(std::memory_order_acquire); }
    // The folded captions kept in a file (caption_file.cpp), so that a start with the same topics
    // reads them instead of folding them again: key names everything the folding depends on
    // (the topics, the dictionary). readFolded takes the place of fold() and is false, with
    // nothing read, when the file holds no whole folding of these topics under key.
    bool readFolded(const QString &path, const QByteArray &key);
    void writeFolded(const QString &path, const QByteArray &key) const;

    // Positions in topics() of the topics whose caption in language (0 Czech, else English)
    // holds every word (stop words aside, unless all are) as a word's start or in another form
    // of one of its stems, best first: captions that hold the words as written before those
    // that hold only other forms, whole words before starts, captions the query covers more of
    // (short, specific captions) first, stop words held before those lacking them, captions that
    // begin with the first word, then in the tree's order. At most limit of them; total, when
    // given, gets how many topics match.
    std::vector<int> match(const std::vector<QueryWord> &words, std::uint8_t language, int limit,
                           int *total = nullptr) const;

    const SearchTopics &topics() const { return m_topics; }
    // Position of the first topic with indexName, or -1.
    int byIndexName(const std::string &indexName) const;
    static const QString &caption(const SearchTopicView &topic, std::uint8_t language)
    {
        return language == 0 ? topic.captionCZ : topic.captionEN;
    }

  private:
    // The caption words of one language in four flat arrays (a few bytes a word and a topic,
    // where a string and a list apiece took over a hundred).
    struct Words {
        std::vector<char16_t> chars;            // every word, one after another, sorted
        std::vector<std::uint32_t> wordStarts;  // per word where it starts in chars; one more
        std::vector<std::int32_t> postings;     // per word its topics, ascending
        std::vector<std::uint32_t> topicStarts; // per word where its topics start; one more
        std::vector<int> firstWord;             // per topic: its caption's first word, or -1
        std::vector<std::uint8_t> wordCount;    // per topic: its caption's words (at most 255)
        // The stems of the caption words in the caption's language, sorted, with the topics.
        std::vector<QString> stems;
        std::vector<std::vector<int>> stemTopics;

        std::size_t size() const { return wordStarts.empty() ? 0 : wordStarts.size() - 1; }
        QStringView word(std::size_t i) const
        {
            return QStringView(chars.data() + wordStarts[i], wordStarts[i + 1] - wordStarts[i]);
        }
        // The first word not below text.
        std::size_t lowerBound(QStringView text) const;
    };
    // Ascending topics whose caption holds a word of stem (a stem of its own, or written so).
    void topicsOfStem(const Words &index, const QString &stem, std::vector<int> &out) const;
    void build(Words &words, bool czech, int threads, const std::atomic<bool> *cancel);

    SearchTopics m_topics;
    Words m_words[2];                  // Czech, English
    std::vector<int> m_byIndexName;    // positions of the topics with documents, by index name
    std::atomic<bool> m_folded{false}; // m_words are complete; set once, read from any thread
};
