#include "search/caption_index.h"

#include "catalogue/topic_counts.h"
#include "search/search_words.h"
#include "search/word_stems.h"

#include <map>

#include <algorithm>
#include <thread>

namespace {

// One word of one caption, as the build gathers them: its folded text lies in its slice's one
// block (millions of small strings each took a heap block, and left the heaps full of holes).
struct Entry {
    std::uint64_t key[2]; // the word's first eight units, in the order of the whole words
    const char16_t *text; // in the slice's block, once it is complete
    std::uint32_t at;     // where in the block
    std::uint32_t size;
    int topic;
    bool first; // the caption's first word

    QStringView word() const { return QStringView(text, size); }
};

bool digitsOnly(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

std::uint64_t keyOf(QStringView word, qsizetype from)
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
    if (a.size <= 8 && b.size <= 8)
        return a.topic < b.topic;
    const int order = a.word().compare(b.word());
    return order != 0 ? order < 0 : a.topic < b.topic;
}

// Runs job(0) ... job(count - 1) on as many threads of their own: what each one caches while it
// folds (the stems of every word it met) goes with it, where the calling thread, which lives on,
// would keep it.
template <class Job> void onThreads(int count, const Job &job)
{
    std::vector<std::thread> pool;
    for (int i = 0; i < count; ++i)
        pool.emplace_back(job, i);
    for (std::thread &t : pool)
        t.join();
}

} // namespace

CaptionIndex::CaptionIndex(SearchTopics topics, const std::atomic<bool> *cancel)
    : CaptionIndex(std::move(topics), FoldLater{})
{
    fold(cancel);
}

CaptionIndex::CaptionIndex(SearchTopics topics, FoldLater) : m_topics(std::move(topics))
{
    m_byIndexName.reserve(m_topics.size());
    for (std::size_t i = 0; i < m_topics.size(); ++i)
        if (m_topics[i].indexName != "none")
            m_byIndexName.push_back(int(i));
    std::stable_sort(m_byIndexName.begin(), m_byIndexName.end(), [&](int a, int b) {
        return m_topics[std::size_t(a)].indexName < m_topics[std::size_t(b)].indexName;
    });
}

void CaptionIndex::fold(const std::atomic<bool> *cancel)
{
    // Both languages at once, each folded in slices on half of the processors: at a million
    // topics folding is most of the time it takes before the first query can be answered.
    const int threads = std::max(1, UsableProcessors() / 2);
    std::thread english([&] { build(m_words[1], false, threads, cancel); });
    build(m_words[0], true, threads, cancel);
    english.join();
    m_folded.store(true, std::memory_order_release);
}

void CaptionIndex::build(Words &words, bool czech, int threads, const std::atomic<bool> *cancel)
{
    // Each slice of topics folds its captions and sorts its words; the sorted slices are then
    // merged into the flat arrays, each word once.
    const std::size_t count = m_topics.size();
    const int slices = int(std::clamp<std::size_t>(count / 20000, 1, std::size_t(threads)));
    std::vector<std::vector<Entry>> sliced(static_cast<std::size_t>(slices));
    std::vector<std::vector<char16_t>> slicedText(sliced.size());
    std::vector<std::vector<std::pair<QString, int>>> slicedStems(sliced.size());
    const StemLanguage language = czech ? StemLanguage::Czech : StemLanguage::English;
    words.wordCount.assign(count, 0); // each slice counts its own topics' words
    onThreads(slices, [&](int slice) {
        const std::size_t begin = count * std::size_t(slice) / std::size_t(slices);
        const std::size_t end = count * std::size_t(slice + 1) / std::size_t(slices);
        std::vector<Entry> &entries = sliced[std::size_t(slice)];
        std::vector<char16_t> &text = slicedText[std::size_t(slice)];
        std::vector<std::pair<QString, int>> &stems = slicedStems[std::size_t(slice)];
        entries.reserve((end - begin) * 4);
        for (std::size_t i = begin; i < end; ++i) {
            if (i % 4096 == 0 && cancel && *cancel)
                break; // ending: what is folded so far is enough
            const QString &caption = czech ? m_topics[i].captionCZ : m_topics[i].captionEN;
            bool first = true;
            for (WordSpan &span : WordSpans(caption)) {
                if (words.wordCount[i] < 255)
                    ++words.wordCount[i];
                const QStringView word = QStringView(caption).sliced(span.start, span.length);
                // A number has no other forms: a million numbered captions asked the dictionary
                // (one lock for every thread) a million times for nothing.
                if (!digitsOnly(word))
                    for (const QString &stem : WordStems(word, language))
                        stems.emplace_back(stem, int(i));
                const std::uint64_t key[2] = {keyOf(span.folded, 0), keyOf(span.folded, 4)};
                entries.push_back({{key[0], key[1]},
                                   nullptr,
                                   std::uint32_t(text.size()),
                                   std::uint32_t(span.folded.size()),
                                   int(i),
                                   first});
                text.insert(text.end(), span.folded.utf16(),
                            span.folded.utf16() + span.folded.size());
                first = false;
            }
        }
        for (Entry &entry : entries)
            entry.text = text.data() + entry.at;
        std::sort(entries.begin(), entries.end(), entryBefore);
    });

    // The stems, each once with its topics in ascending order (slices come in topic order).
    std::map<QString, std::vector<int>> byStem;
    for (const auto &slice : slicedStems)
        for (const auto &[stem, topic] : slice) {
            std::vector<int> &list = byStem[stem];
            if (list.empty() || list.back() != topic)
                list.push_back(topic);
        }
    slicedStems.clear();
    for (auto &[stem, list] : byStem) {
        words.stems.push_back(stem);
        words.stemTopics.push_back(std::move(list));
    }

    words.firstWord.assign(count, -1);
    words.wordStarts.push_back(0);
    words.topicStarts.push_back(0);
    std::vector<std::size_t> next(sliced.size(), 0);
    const Entry *current = nullptr;
    const auto sameWord = [](const Entry &a, const Entry &b) {
        return a.key[0] == b.key[0] && a.key[1] == b.key[1] && a.size == b.size &&
               (a.size <= 8 || a.word() == b.word());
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
            words.chars.insert(words.chars.end(), entry.text, entry.text + entry.size);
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

void CaptionIndex::topicsOfStem(const Words &index, const QString &stem,
                                std::vector<int> &out) const
{
    const auto at = std::lower_bound(index.stems.begin(), index.stems.end(), stem);
    if (at != index.stems.end() && *at == stem) {
        const std::vector<int> &list = index.stemTopics[std::size_t(at - index.stems.begin())];
        out.insert(out.end(), list.begin(), list.end());
    }
    const std::size_t word = index.lowerBound(stem);
    if (word < index.size() && index.word(word) == stem)
        out.insert(out.end(), index.postings.begin() + index.topicStarts[word],
                   index.postings.begin() + index.topicStarts[word + 1]);
}

std::vector<int> CaptionIndex::match(const std::vector<QueryWord> &queryWords,
                                     std::uint8_t language, int limit, int *total) const
{
    if (total)
        *total = 0;
    if (queryWords.empty() || limit <= 0 || m_topics.empty() || !folded())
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
        const std::size_t begin = index.lowerBound(word);
        std::size_t end = begin;
        while (end < index.size() && index.word(end).startsWith(word))
            ++end;
        if (w == 0)
            firstRange = {int(begin), int(end)};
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
        for (std::size_t it = begin; it != end; ++it) {
            const bool exact = it == begin && index.word(it) == word;
            for (std::uint32_t p = index.topicStarts[it]; p < index.topicStarts[it + 1]; ++p)
                meet(index.postings[p], true, exact);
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
        const std::size_t at = index.lowerBound(stop->word);
        if (at < index.size() && index.word(at) == stop->word)
            for (std::uint32_t p = index.topicStarts[at]; p < index.topicStarts[at + 1]; ++p)
                stops[std::size_t(index.postings[p])] += 1;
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
