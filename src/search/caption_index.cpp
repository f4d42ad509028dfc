#include "search/caption_index.h"

#include "catalogue/topic_counts.h"
#include "search/search_words.h"

#include <algorithm>
#include <thread>

namespace {

// One word of one caption, as the build gathers them.
struct Entry {
    std::uint64_t key[2]; // the word's first eight units, in the order of the whole words
    QString word;
    int topic;
    bool first; // the caption's first word
};

std::uint64_t keyOf(const QString &word, qsizetype from)
{
    std::uint64_t key = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        key = key << 16 | (i < word.size() ? word[i].unicode() : 0u);
    return key;
}

// Most words differ within their first eight units: two numbers' comparison settles most of the
// sorting, which compared millions of strings before.
bool entryBefore(const Entry &a, const Entry &b)
{
    if (a.key[0] != b.key[0])
        return a.key[0] < b.key[0];
    if (a.key[1] != b.key[1])
        return a.key[1] < b.key[1];
    // Equal keys cover the whole of two words of up to eight units (no unit of a word is zero).
    if (a.word.size() <= 8 && b.word.size() <= 8)
        return a.topic < b.topic;
    const int order = QStringView(a.word).compare(QStringView(b.word));
    return order != 0 ? order < 0 : a.topic < b.topic;
}

// Runs job(0) ... job(count - 1) on as many threads, the last one on the calling thread.
template <class Job> void onThreads(int count, const Job &job)
{
    std::vector<std::thread> pool;
    for (int i = 0; i + 1 < count; ++i)
        pool.emplace_back(job, i);
    job(count - 1);
    for (std::thread &t : pool)
        t.join();
}

} // namespace

CaptionIndex::CaptionIndex(SearchTopics topics, const std::atomic<bool> *cancel)
    : m_topics(std::move(topics))
{
    // Both languages at once, each folded in slices on half of the processors: at a million
    // topics folding is most of the time it takes before the first query can be answered.
    const int threads = std::max(1, UsableProcessors() / 2);
    std::thread english([&] { build(m_words[1], false, threads, cancel); });
    build(m_words[0], true, threads, cancel);
    english.join();
    m_byIndexName.reserve(m_topics.size());
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        if (m_topics[i].indexName != "none")
            m_byIndexName.push_back(int(i));
    std::stable_sort(m_byIndexName.begin(), m_byIndexName.end(), [&](int a, int b) {
        return m_topics[std::size_t(a)].indexName < m_topics[std::size_t(b)].indexName;
    });
}

void CaptionIndex::build(Words &words, bool czech, int threads, const std::atomic<bool> *cancel)
{
    // Each slice of topics folds its captions and sorts its words; the sorted slices are then
    // merged into the flat arrays, each word once.
    const std::size_t count = m_topics.size();
    const int slices = int(std::clamp<std::size_t>(count / 20000, 1, std::size_t(threads)));
    std::vector<std::vector<Entry>> sliced(static_cast<std::size_t>(slices));
    onThreads(slices, [&](int slice) {
        const std::size_t begin = count * std::size_t(slice) / std::size_t(slices);
        const std::size_t end = count * std::size_t(slice + 1) / std::size_t(slices);
        std::vector<Entry> &entries = sliced[std::size_t(slice)];
        entries.reserve((end - begin) * 4);
        for (std::size_t i = begin; i < end; ++i) {
            if (i % 4096 == 0 && cancel && *cancel)
                break; // ending: what is folded so far is enough
            const QString &caption = czech ? m_topics[i].captionCZ : m_topics[i].captionEN;
            bool first = true;
            for (WordSpan &span : WordSpans(caption)) {
                const std::uint64_t key[2] = {keyOf(span.folded, 0), keyOf(span.folded, 4)};
                entries.push_back({{key[0], key[1]}, std::move(span.folded), int(i), first});
                first = false;
            }
        }
        std::sort(entries.begin(), entries.end(), entryBefore);
    });

    words.firstWord.assign(count, -1);
    words.wordStarts.push_back(0);
    words.topicStarts.push_back(0);
    std::vector<std::size_t> next(sliced.size(), 0);
    const Entry *current = nullptr;
    const auto sameWord = [](const Entry &a, const Entry &b) {
        return a.key[0] == b.key[0] && a.key[1] == b.key[1] &&
               (a.word.size() <= 8 || a.word == b.word) && a.word.size() == b.word.size();
    };
    for (;;) {
        // The least entry at the head of any slice (a handful of slices: a plain scan).
        int least = -1;
        for (std::size_t s = 0; s < sliced.size(); ++s)
            if (next[s] < sliced[s].size() &&
                (least < 0 || entryBefore(sliced[s][next[s]],
                                          sliced[std::size_t(least)][next[std::size_t(least)]])))
                least = int(s);
        if (least < 0)
            break;
        const Entry &entry = sliced[std::size_t(least)][next[std::size_t(least)]++];
        if (!current || !sameWord(*current, entry)) {
            if (current) {
                words.wordStarts.push_back(std::uint32_t(words.chars.size()));
                words.topicStarts.push_back(std::uint32_t(words.postings.size()));
            }
            current = &entry;
            words.chars.insert(words.chars.end(), entry.word.utf16(),
                               entry.word.utf16() + entry.word.size());
        }
        const int word = int(words.wordStarts.size()) - 1;
        if (words.postings.size() == words.topicStarts.back() ||
            words.postings.back() != entry.topic)
            words.postings.push_back(entry.topic);
        if (entry.first)
            words.firstWord[std::size_t(entry.topic)] = word;
    }
    if (current) {
        words.wordStarts.push_back(std::uint32_t(words.chars.size()));
        words.topicStarts.push_back(std::uint32_t(words.postings.size()));
    } else {
        words.wordStarts.clear();
        words.topicStarts.clear();
    }
    words.chars.shrink_to_fit();
    words.wordStarts.shrink_to_fit();
    words.postings.shrink_to_fit();
    words.topicStarts.shrink_to_fit();
}

std::size_t CaptionIndex::Words::lowerBound(QStringView text) const
{
    std::size_t low = 0, high = size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (word(middle).compare(text) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int CaptionIndex::byIndexName(const std::string &indexName) const
{
    const auto found = std::lower_bound(m_byIndexName.begin(), m_byIndexName.end(), indexName,
                                        [&](int position, const std::string &name) {
                                            return m_topics[std::size_t(position)].indexName < name;
                                        });
    return found != m_byIndexName.end() && m_topics[std::size_t(*found)].indexName == indexName
               ? *found
               : -1;
}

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
        const std::size_t begin = index.lowerBound(word);
        std::size_t end = begin;
        while (end < index.size() && index.word(end).startsWith(word))
            ++end;
        if (w == 0)
            firstRange = {int(begin), int(end)};
        // The word itself, when a caption holds it whole, sorts first among those it starts.
        for (std::size_t it = begin; it != end; ++it) {
            const bool exact = it == begin && index.word(it) == word;
            for (std::uint32_t p = index.topicStarts[it]; p < index.topicStarts[it + 1]; ++p) {
                const int topic = index.postings[p];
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
        found.push_back(
            {(int(words.size()) - whole[std::size_t(topic)]) * 2 + (leads ? 0 : 1), topic});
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
