#include "catalogue/toc_load.h"

#include "catalogue/count_memo.h"
#include "catalogue/toc_placer.h"
#include "catalogue/toc_stretch.h"
#include "catalogue/topic_counts.h"
#include "platform/file_exists.h"
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// How far below the rest of the program a load in the background runs: it still takes most of a
// processor that something else wants as well, but leaves the first share to it.
constexpr int BackgroundNice = 10;

// Stretches many enough that threads finish close together, few enough to cost nothing.
constexpr std::uint64_t MinStretchBytes = 8 * 1024;
constexpr std::uint64_t MaxStretchBytes = 1024 * 1024;
constexpr std::uint64_t StretchesPerThread = 32;

constexpr int TopicsPerTake = 16;

void yieldProcessors();

struct Stretch {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::optional<NodeRun> run;
    std::vector<std::uint8_t> levels; // of the run's nodes, until they are placed
    bool failed = false;
    // Set before cut; the nodes stay where they are when the tree adopts the run.
    ContentNode *nodes = nullptr;
    int topics = 0;
    std::atomic<bool> cut{false};  // the run is made: it may be placed and its topics counted
    std::atomic<int> nextTopic{0}; // the first topic no thread has taken to count yet
};

// One load, shared by its threads: each takes the next stretch, reads it and places every stretch
// read so far, in file order, up to the first that is not; once no stretch is left to read, they
// count the topics together. The whole tree thus stands before its documents are counted.
class StretchLoad {
  public:
    // With memo (three counts a topic in file order, from an earlier run of the same table
    // and folder) the topics take their counts from it as they are placed, and no file is tested.
    StretchLoad(ContentTree &tree, const TocBytes &bytes, std::uint64_t size,
                std::uint64_t stretchBytes, const DocPathBase &base, const std::atomic<bool> &stop,
                bool background = false, std::function<void()> placed = {},
                const std::vector<std::uint8_t> *memo = nullptr)
        : m_tree(tree), m_bytes(bytes), m_base(base), m_stop(stop), m_background(background),
          m_onPlaced(std::move(placed)), m_memo(memo && !memo->empty() ? memo : nullptr),
          m_placer(tree)
    {
        m_count = std::max<std::size_t>(
            1, static_cast<std::size_t>((size + stretchBytes - 1) / stretchBytes));
        m_stretches = std::make_unique<Stretch[]>(m_count);
        for (std::size_t i = 0; i < m_count; ++i) {
            m_stretches[i].begin = i * stretchBytes;
            m_stretches[i].end = i + 1 == m_count ? StretchToTheEnd : (i + 1) * stretchBytes;
        }
    }

    // True when the bytes were read to their end.
    bool run(int threads)
    {
        std::vector<std::jthread> helpers;
        try {
            for (std::size_t i = 1; i < std::min<std::size_t>(threads, m_count); ++i)
                helpers.emplace_back([this] {
                    if (m_background)
                        yieldProcessors();
                    work();
                });
        } catch (const std::system_error &) {
            // No more threads to be had: the ones started and this one do the work.
        }
        work();
        helpers.clear();
        const std::lock_guard lock(m_placing);
        placeReady();
        m_tree.BuildIndex();
        if (m_memo && !m_stop && (m_memoMissed || m_memoAt * 3 != m_memo->size())) {
            // Not the table the counts were kept for after all: every topic is counted.
            m_memoMissed = true;
            CountTopicDocs(records(), m_base);
        }
        return !m_failed && !m_stop;
    }

    // True when the counts came from a memo that fitted every topic.
    bool countedFromMemo() const { return m_memo && !m_memoMissed; }
    // True when a test went where the content folder's times do not vouch for it.
    bool sawIndirect() const { return m_sawIndirect.load(); }

    // The counts of every topic in file order, three bytes each, as a memo keeps them.
    std::vector<std::uint8_t> counts() const
    {
        std::vector<std::uint8_t> out;
        for (TNodeRecord *record : records()) {
            out.push_back(static_cast<std::uint8_t>(record->DocsD));
            out.push_back(static_cast<std::uint8_t>(record->DocsI));
            out.push_back(static_cast<std::uint8_t>(record->DocsV));
        }
        return out;
    }

  private:
    void work()
    {
        // A handle of the content folder of each thread's own: threads that look up names
        // through one open file count its uses on one shared line of memory, millions of times.
        const FolderLookup lookup(m_base.folder);
        std::string buffer;
        StretchLines lines;
        while (!m_stop && !m_failed) {
            const std::size_t i = m_next.fetch_add(1);
            if (i >= m_count || i > m_endsAt)
                break;
            Stretch &stretch = m_stretches[i];
            try {
                read(i, buffer, lines);
            } catch (const std::exception &) {
                // Out of memory or the like: as if reading had failed here.
                stretch.run.reset();
                stretch.levels.clear();
                stretch.nodes = nullptr;
                stretch.topics = 0;
                stretch.failed = true;
                endsAt(i);
            }
            stretch.cut.store(true, std::memory_order_release);
            const std::lock_guard lock(m_placing);
            placeReady();
        }
        // Every topic placed is counted, a failure further on or not.
        while (!m_stop && !m_memo && helpCounting(lookup)) {
        }
        if (lookup.SawIndirect())
            m_sawIndirect = true;
    }

    std::vector<TNodeRecord *> records() const
    {
        std::vector<TNodeRecord *> out;
        for (std::size_t i = 0; i < m_placedCount; ++i)
            for (int t = 0; t < m_stretches[i].topics; ++t)
                out.push_back(&NodeRun::RecordOf(m_stretches[i].nodes[t]));
        return out;
    }

    // A share of the topics of a stretch read but not yet counted, if any is left.
    bool helpCounting(const FolderLookup &lookup)
    {
        for (std::size_t i = 0; i < m_count && i <= m_endsAt; ++i) {
            Stretch &stretch = m_stretches[i];
            if (stretch.cut.load(std::memory_order_acquire) &&
                stretch.nextTopic.load(std::memory_order_relaxed) < stretch.topics) {
                count(stretch, lookup);
                return true;
            }
        }
        return false;
    }

    // Counts the stretch's topics a few at a time until none is left to take. Only the records
    // are touched: other threads place nodes, and the tree may be shown, meanwhile.
    void count(Stretch &stretch, const FolderLookup &lookup)
    {
        for (;;) {
            const int begin = stretch.nextTopic.fetch_add(TopicsPerTake);
            if (begin >= stretch.topics)
                return;
            const int end = std::min(stretch.topics, begin + TopicsPerTake);
            for (int t = begin; t < end && !m_stop.load(std::memory_order_relaxed); ++t)
                CountTopicDocs(NodeRun::RecordOf(stretch.nodes[t]), m_base, lookup);
        }
    }

    void read(std::size_t i, std::string &buffer, StretchLines &lines)
    {
        Stretch &stretch = m_stretches[i];
        ReadStretch(m_bytes, stretch.begin, stretch.end, buffer, lines);
        std::size_t captionBytes = 0;
        for (const TocLine &line : lines.topics)
            captionBytes += line.captionCZ.size() + line.captionEN.size();
        const int topics = static_cast<int>(lines.topics.size());
        NodeRun &run = stretch.run.emplace(m_tree, topics, captionBytes);
        stretch.levels.resize(lines.topics.size());
        for (int t = 0; t < topics; ++t) {
            const TocLine &line = lines.topics[static_cast<std::size_t>(t)];
            TNodeRecord &record = run.record(t);
            record.IndexName.assign(line.indexName);
            record.CaptionCZ = run.caption(line.captionCZ);
            record.CaptionEN = run.caption(line.captionEN);
            stretch.levels[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(line.level);
        }
        stretch.failed = lines.failed;
        stretch.nodes = topics > 0 ? run.node(0) : nullptr;
        stretch.topics = topics;
        if (lines.endOfFile || lines.failed)
            endsAt(i);
    }

    // With m_placing held, as the stretch is placed: its topics are the next ones of the memo.
    void takeFromMemo(const Stretch &stretch)
    {
        for (int t = 0; t < stretch.topics; ++t, ++m_memoAt) {
            if (m_memoAt * 3 + 3 > m_memo->size()) {
                m_memoMissed = true;
                return;
            }
            TNodeRecord &record = NodeRun::RecordOf(stretch.nodes[t]);
            record.DocsD = (*m_memo)[m_memoAt * 3];
            record.DocsI = (*m_memo)[m_memoAt * 3 + 1];
            record.DocsV = (*m_memo)[m_memoAt * 3 + 2];
        }
    }

    // The file ends in stretch i: nothing after it is read or placed.
    void endsAt(std::size_t i)
    {
        std::size_t known = m_endsAt.load();
        while (i < known && !m_endsAt.compare_exchange_weak(known, i)) {
        }
    }

    // With m_placing held: every stretch that is read, in file order, up to the first that is not.
    // Once the last one is placed, the tree's table of children is built and m_onPlaced called.
    void placeReady()
    {
        while (m_placedCount < m_count && m_placedCount <= m_endsAt &&
               m_stretches[m_placedCount].cut.load(std::memory_order_acquire)) {
            Stretch &stretch = m_stretches[m_placedCount++];
            if (stretch.failed)
                m_failed = true;
            if (!stretch.run)
                continue;
            m_tree.Adopt(std::move(*stretch.run));
            for (int t = 0; t < stretch.topics; ++t)
                m_placer.place(stretch.levels[static_cast<std::size_t>(t)], stretch.nodes + t);
            if (m_memo)
                takeFromMemo(stretch);
            stretch.run.reset();
            stretch.levels = {};
        }
        if (!m_allPlaced && !m_stop && (m_placedCount == m_count || m_placedCount > m_endsAt)) {
            m_tree.BuildIndex();
            m_allPlaced = true;
            if (m_onPlaced)
                m_onPlaced();
        }
    }

    ContentTree &m_tree;
    const TocBytes &m_bytes;
    const DocPathBase &m_base;
    const std::atomic<bool> &m_stop;
    std::unique_ptr<Stretch[]> m_stretches;
    std::size_t m_count = 0;
    std::atomic<std::size_t> m_next{0};
    std::atomic<std::size_t> m_endsAt{static_cast<std::size_t>(-1)};
    std::atomic<bool> m_failed{false};
    const bool m_background;
    const std::function<void()> m_onPlaced;
    const std::vector<std::uint8_t> *m_memo;
    std::atomic<bool> m_sawIndirect{false};
    std::mutex m_placing; // guards what follows
    TocPlacer m_placer;
    std::size_t m_placedCount = 0;
    bool m_allPlaced = false;
    std::size_t m_memoAt = 0; // topics placed with their counts from the memo
    bool m_memoMissed = false;
};

// Lowers the calling thread's priority (a Linux thread has its own nice value), so that it runs
// on whatever processor time the rest of the program leaves.
void yieldProcessors()
{
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), BackgroundNice);
}

int loadThreads()
{
    // A hook answers on one thread, in the order of the tests.
    return FileExistsHooked() ? 1 : UsableProcessors();
}

std::uint64_t stretchBytes(std::uint64_t size, int threads)
{
    return std::clamp(size / (static_cast<std::uint64_t>(threads) * StretchesPerThread),
                      MinStretchBytes, MaxStretchBytes);
}

} // namespace

TocLoad::TocLoad(const std::string &path, std::function<void()> done, Priority priority,
                 std::function<void()> placed)
    : m_done(std::move(done)), m_placed(std::move(placed)), m_base(CurrentDocPathBase()),
      m_priority(priority)
{
    if (!FileExists(path))
        return;
    m_found = true;
    // A FIFO, a device or a file far larger than any table of contents is unreadable, like one
    // that cannot be opened: known at once, and nothing goes on.
    const RegularFile file = OpenRegularFile(path, MaxTocFileBytes);
    if (file.status != RegularFileStatus::Ok)
        return;
    const int handle = file.handle;
    if (char first; TocFileBytes(handle).read(0, &first, 1) < 0) {
        ::close(handle); // a file that cannot be read at all is known at once
        return;
    }
    const auto work = [this, handle, size = file.size] {
        try {
            load(handle, size);
        } catch (const std::exception &) {
            m_ok = false;
        }
        ::close(handle);
    };
    try {
        m_thread = std::thread([this, work] {
            if (m_priority == Priority::Background)
                yieldProcessors();
            work();
            if (m_done)
                m_done();
        });
    } catch (const std::system_error &) {
        work(); // no thread to be had: the load is done by the time this returns
    }
}

TocLoad::~TocLoad()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void TocLoad::load(int handle, std::uint64_t size)
{
    const int threads = loadThreads();
    const TocFileBytes bytes(handle, MaxTocFileBytes);
    // The counts of the last run, if the table and the folder's names are the same as then.
    const std::int64_t startedAt = NowNs();
    const std::optional<CountMemoKey> key =
        FileExistsHooked() ? std::nullopt : CountMemoKeyNow(m_base, handle);
    const std::vector<std::uint8_t> memo = key ? ReadCountMemo(*key) : std::vector<std::uint8_t>();
    StretchLoad load(m_tree, bytes, size, stretchBytes(size, threads), m_base, m_stop,
                     m_priority == Priority::Background,
                     [this] {
                         m_allPlaced.store(true, std::memory_order_release);
                         if (m_placed)
                             m_placed();
                     },
                     &memo);
    m_ok = load.run(threads);
    if (!key || !m_ok || m_stop)
        return;
    if (!memo.empty() && !load.countedFromMemo())
        ForgetCountMemo(*key);
    else if (memo.empty() && !load.sawIndirect() &&
             CountMemoKeepable(*key, startedAt, CountMemoSettledNs()))
        WriteCountMemo(*key, load.counts());
}

bool TocLoad::Finish(ContentTree &tree)
{
    if (m_thread.joinable())
        m_thread.join();
    if (!m_found || m_finished)
        return m_ok;
    m_finished = true;
    m_allPlaced.store(false, std::memory_order_relaxed);
    tree.Swap(m_tree);
    m_tree.Clear(); // what the tree held before
    return m_ok;
}

ContentTree *TocLoad::Placed()
{
    return m_allPlaced.load(std::memory_order_acquire) ? &m_tree : nullptr;
}

void LoadTocStretches(ContentTree &tree, std::string_view bytes, std::size_t stretch)
{
    const TocMemoryBytes source(bytes);
    const std::atomic<bool> stop{false};
    const DocPathBase base = CurrentDocPathBase();
    ContentTree loaded;
    StretchLoad(loaded, source, bytes.size(), std::max<std::size_t>(1, stretch), base, stop).run(1);
    tree.Swap(loaded);
}
