#include "search/search_engine.h"

#include "catalogue/topic_counts.h"
#include "search/cache_files.h"
#include "search/index_schema.h"
#include "search/index_shard.h"
#include "search/page_prepare.h"
#include "search/search_words.h"
#include "search/seen_state.h"
#include "search/shard_pipeline.h"
#include "search/snippet_text.h"
#include "search/sqlite_handle.h"
#include "search/word_stems.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace {

// A batch is committed after m_batchPages pages or this long, whichever comes first: searches
// see pages soon, and a kill loses at most one batch.
constexpr auto BatchTime = std::chrono::milliseconds(1000);

// Pages read and waiting for the writer; bounded so that readers never run far ahead.
class PageQueue {
  public:
    explicit PageQueue(std::size_t capacity) : m_capacity(capacity) {}

    // Blocks while the queue is full. Once the queue is closed the page is dropped, so a reader
    // stuck here gets free and can be joined.
    void push(PreparedPage page)
    {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [&] { return m_pages.size() < m_capacity || m_closed; });
        if (m_closed)
            return;
        m_pages.push_back(std::move(page));
        m_ready.notify_one();
    }
    // False once every producer is done and nothing is left, or the queue was closed.
    bool pop(PreparedPage &page, std::chrono::steady_clock::time_point until)
    {
        std::unique_lock lock(m_mutex);
        // False here means the deadline passed with readers still at work; the caller tells that
        // from the real end by asking finished().
        if (!m_ready.wait_until(lock, until,
                                [&] { return !m_pages.empty() || m_producers == 0 || m_closed; }))
            return false;
        // The wait also ends when the last producer is done or the queue is closed, so there may
        // be no page to take. Pages still queued at that moment are handed out first.
        if (m_pages.empty())
            return false;
        page = std::move(m_pages.front());
        m_pages.pop_front();
        m_space.notify_one();
        return true;
    }
    bool finished()
    {
        std::lock_guard lock(m_mutex);
        return m_closed || (m_producers == 0 && m_pages.empty());
    }
    // Set before the first reader starts: with a count of zero and no pages, finished() would
    // report the end at once.
    void producers(int count)
    {
        std::lock_guard lock(m_mutex);
        m_producers = count;
    }
    void producerDone()
    {
        std::lock_guard lock(m_mutex);
        // The writer may be asleep in pop(); without the wake after the last reader it would sit
        // out its whole deadline.
        --m_producers;
        m_ready.notify_all();
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        // Both sides are woken: readers waiting for room and a writer waiting for pages.
        m_space.notify_all();
        m_ready.notify_all();
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_space, m_ready;
    std::deque<PreparedPage> m_pages;
    std::size_t m_capacity;
    int m_producers = 0;
    bool m_closed = false;
};

// What the pages of an update came to, for its summary.
struct Tally {
    int pages = 0;
    qint64 textBytes = 0;
    int unreadable = 0, unparsed = 0, cut = 0, unknownCharset = 0;

    void count(const PreparedPage &page)
    {
        // Skipped pages count here too, so the summary's indexed includes them; each comparison
        // adds 0 or 1.
        ++pages;
        textBytes += page.textBytes;
        unreadable += page.skipped == PageSkip::Unreadable;
        unparsed += page.skipped == PageSkip::Unparsed;
        cut += page.cut;
        unknownCharset += !page.unknownCharset.isEmpty();
    }
    void addTo(IndexSummary &summary) const
    {
        summary.indexed += pages;
        summary.textBytes += textBytes;
        summary.unreadable += unreadable;
        summary.unparsed += unparsed;
        summary.cut += cut;
        summary.unknownCharset += unknownCharset;
    }
};

} // namespace

QString DefaultIndexFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/search");
}

QString IndexFileFor(const QString &contentFolder, const QString &indexFolder)
{
    const QFileInfo info(contentFolder);
    // Links are resolved, so two routes to one folder share an index. Qt gives an empty string for
    // a path that does not exist; the absolute path stands in then.
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = info.absoluteFilePath();
    // Half of the 64 hex digits are kept: 128 bits, short enough for a file name and free of
    // characters from the path.
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return indexFolder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".sqlite");
}

SearchEngine::SearchEngine(SearchTopics topics, const std::atomic<bool> *cancel)
    : m_captions(std::move(topics), cancel)
{
}

SearchEngine::SearchEngine(SearchTopics topics, CaptionIndex::FoldLater later)
    : m_captions(std::move(topics), later)
{
}

SearchEngine::~SearchEngine()
{
    if (m_watch >= 0)
        ::close(m_watch);
}

void SearchEngine::openWatch()
{
    if (m_watch >= 0 || !m_collection)
        return;
    // Names made, removed or renamed move the folder's times; a file written in place or given
    // other rights does not: that is what the watch is for. The folder that is open, named
    // through its handle.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const int folder = m_collection->listingHandle();
    const std::string folderName = "/proc/self/fd/" + std::to_string(folder);
    if (m_watch >= 0 && (folder < 0 || ::inotify_add_watch(m_watch, folderName.c_str(),
                                                           IN_MODIFY | IN_CLOSE_WRITE |
                                                               IN_ATTRIB | IN_ONLYDIR) < 0)) {
        ::close(m_watch);
        m_watch = -1;
    }
    if (folder >= 0)
        ::close(folder);
}

bool SearchEngine::pageWrittenSinceWatch() const
{
    if (m_watch < 0)
        return true; // nothing vouches for the pages' contents
    pollfd handle{m_watch, POLLIN, 0};
    return ::poll(&handle, 1, 0) != 0;
}

void SearchEngine::openIndex(const QString &contentFolder, const QString &indexFolder)
{
    m_collection =
        std::make_unique<CollectionFolder>(QDir(contentFolder).absolutePath().toStdString() + "/");
    QString canonical = QFileInfo(contentFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(contentFolder).absoluteFilePath();
    const QString indexFile = IndexFileFor(contentFolder, indexFolder);
    m_store = std::make_unique<IndexStore>(indexFile, canonical);
    m_opened = m_store->opened();
    m_done = m_store->pageCount();
    if (m_opened != IndexOpened::InMemory)
        m_captionsPath = CacheFilePath(indexFile) + QStringLiteral(".captions");
}

std::uint64_t SearchEngine::fingerprint()
{
    if (!m_fingerprint)
        m_fingerprint = TopicsFingerprint(m_captions.topics());
    return *m_fingerprint;
}

bool SearchEngine::foldCaptions(const std::atomic<bool> *cancel)
{
    // Bump the number with any change to how captions are folded or stemmed.
    m_captionsKey = QStringLiteral("fold 1 topics %1 stems %2")
                        .arg(TopicsFingerprint(m_captions.topics(), false))
                        .arg(StemSourceStamp())
                        .toUtf8();
    if (!m_captionsPath.isEmpty() && m_captions.readFolded(m_captionsPath, m_captionsKey))
        return false;
    m_captions.fold(cancel);
    return !(cancel && *cancel);
}

void SearchEngine::keepFoldedCaptions() const
{
    if (!m_captionsPath.isEmpty())
        m_captions.writeFolded(m_captionsPath, m_captionsKey);
}

IndexSummary SearchEngine::update(const Progress &progress, const std::atomic<bool> *cancel,
                                  int threads)
{
    const auto start = std::chrono::steady_clock::now();
    IndexSummary summary;
    if (!m_store) {
        summary.failure = QStringLiteral("no index opened");
        return summary;
    }
    if (threads <= 0)
        threads = UsableProcessors(); // the processor mask, as the loader counts
    bool replaced = false;
    try {
        // A file damaged inside, where opening it did not look, is found here and replaced.
        if (m_store->writable() && !m_store->intact()) {
            m_store->replace();
            replaced = true;
        }
        summary = updateOnce(progress, cancel, threads);
        if (replaced)
            summary.opened = IndexOpened::Replaced;
    } catch (const SqliteError &error) {
        m_store->rollback();
        if (!error.damaged()) {
            summary.failure = QString::fromUtf8(error.what());
        } else {
            // Damage found while writing: start again in a new file, once.
            m_store->replace();
            try {
                summary = updateOnce(progress, cancel, threads);
                summary.opened = IndexOpened::Replaced;
            } catch (const SqliteError &again) {
                m_store->rollback();
                summary.failure = QString::fromUtf8(again.what());
            }
        }
    }
    summary.opened = summary.opened == IndexOpened::Replaced ? summary.opened : m_opened;
    if (m_store->opened() != m_opened && m_store->opened() == IndexOpened::InMemory)
        summary.opened = IndexOpened::InMemory;
    summary.diskBytes = m_store->diskBytes();
    summary.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return summary;
}

IndexSummary SearchEngine::updateOnce(const Progress &progress, const std::atomic<bool> *cancel,
                                      int threads)
{
    IndexSummary summary;
    const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    const SearchTopics &topics = m_captions.topics();
    openWatch(); // before any page is looked at, so that no write goes unseen
    // The folder as it stands before anything is looked at: if it holds the same names as when
    // the last complete update ended, and the topics are the same, no page came or went.
    const std::optional<FolderStamp> before = m_collection->stamp();
    const std::int64_t checkedAt = NowNs();
    const std::uint64_t fingerprint = this->fingerprint();
    if (m_store->writable() && before) {
        if (const int pages = PagesSeen(m_store->seenState(), *before, fingerprint); pages >= 0) {
            summary.pages = summary.unchanged = pages;
            m_total = m_done = pages;
            if (progress)
                progress(pages, pages);
            m_ready = true;
            return summary;
        }
    }
    PageFindNotes notes;
    const std::vector<FoundPage> found = FindPages(topics, *m_collection, threads, cancel, &notes);
    if (cancelled()) {
        summary.cancelled = true;
        return summary;
    }
    summary.pages = int(found.size());
    m_total = summary.pages;
    if (!m_store->writable()) {
        // Another viewer keeps this index; its pages answer as they come in.
        summary.unchanged = m_store->pageCount();
        return summary;
    }
    m_store->forgetSeenState(); // until this update is complete

    // Rows of pages that changed or went pile up; past a share of all, a new build is smaller.
    if (m_store->worn())
        m_store->replace();
    // What changed since the index last saw the folder.
    StoredPages stored = m_store->storedPages(cancel);
    if (cancelled()) {
        summary.cancelled = true;
        return summary;
    }
    std::vector<Job> jobs;
    std::string name;
    for (const FoundPage &file : found) {
        const SearchTopicView topic = topics[std::size_t(file.topic)];
        name = PageFileName(topic.indexName, file.kind, file.rank);
        const StoredPage *page = stored.take(name);
        if (!page)
            jobs.push_back({&file, 0});
        else if (page->size == file.size && page->mtimeNs == file.mtimeNs &&
                 page->ctimeNs == file.ctimeNs &&
                 page->captions == CaptionsHash(topic.captionCZ, topic.captionEN))
            ++summary.unchanged;
        else
            jobs.push_back({&file, page->id});
    }
    m_done = summary.unchanged;
    if (progress)
        progress(summary.unchanged, summary.pages);

    // Pages gone from the folder.
    if (const std::vector<StoredPage> gone = stored.left(); !gone.empty()) {
        int inBatch = 0;
        m_store->begin();
        for (const StoredPage &page : gone) {
            m_store->remove(page.id);
            ++summary.removed;
            if (++inBatch == m_batchPages) {
                m_store->commit();
                m_store->begin();
                inBatch = 0;
            }
        }
        m_store->commit();
    }

    if (jobs.size() >= std::size_t(m_shardPages))
        buildShards(jobs, summary, progress, cancel, threads);
    else
        addPages(jobs, summary, progress, cancel, threads);
    summary.cancelled = cancelled();
    if (summary.cancelled)
        return summary;
    m_ready = true;
    // Kept only where the folder's times answer for every page, and did not move meanwhile.
    if (before && !notes.links && !notes.subfolders && SettledAt(*before, checkedAt, m_settledNs) &&
        m_collection->stamp() == before && !pageWrittenSinceWatch())
        m_store->keepSeenState(SeenState(*before, fingerprint, summary.pages));
    return summary;
}

void SearchEngine::buildShards(const std::vector<Job> &jobs, IndexSummary &summary,
                               const Progress &progress, const std::atomic<bool> *cancel,
                               int threads)
{
    // Every page gets its number ahead, in the order of the list (the tree's): a shard holds one
    // run of numbers, and queries read the shards in the order of their numbers.
    const qint64 firstId = m_store->nextPageId();
    const std::vector<ShardRun> runs =
        PlanShardRuns(jobs.size(), threads, m_batchPages, std::min(m_batchPages, MinShardPages));
    std::vector<Tally> tallies(runs.size());
    const SearchTopics &topics = m_captions.topics();
    const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    struct EndShards {
        IndexStore &store;
        ~EndShards() { store.endShards(); }
    } endShards{*m_store};
    BuildShards(
        runs.size(), threads,
        [&](std::size_t run, ShardBuilder &shard, const std::atomic<bool> &stop) {
            for (std::size_t j = runs[run].begin; j < runs[run].end; ++j) {
                if (stop || cancelled())
                    return false;
                const PreparedPage page = PreparePage(*jobs[j].file, topics, *m_collection);
                tallies[run].count(page);
                shard.add(page, firstId + qint64(j));
            }
            return true;
        },
        [&](std::size_t run, ShardBuilder &shard) {
            if (cancelled())
                return; // what is in stays; the rest comes at the next start
            std::vector<qint64> replaced;
            for (std::size_t j = runs[run].begin; j < runs[run].end; ++j)
                if (jobs[j].oldId)
                    replaced.push_back(jobs[j].oldId);
            m_store->addShard(shard, replaced);
            tallies[run].addTo(summary);
            m_done += tallies[run].pages;
            if (progress)
                progress(m_done, summary.pages);
        });
}

void SearchEngine::addPages(const std::vector<Job> &jobs, IndexSummary &summary,
                            const Progress &progress, const std::atomic<bool> *cancel, int threads)
{
    const auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    const SearchTopics &topics = m_captions.topics();
    // Readers on every core but one, the writer here on the calling thread.
    PageQueue queue(std::size_t(threads) * 64);
    std::atomic<std::size_t> next{0};
    const int readers = std::clamp(threads - 1, 1, std::max(1, int(jobs.size())));
    queue.producers(readers);
    std::vector<std::thread> pool;
    for (int i = 0; i < readers; ++i)
        pool.emplace_back([&] {
            for (std::size_t j = next++; j < jobs.size() && !cancelled(); j = next++)
                queue.push(PreparePage(*jobs[j].file, topics, *m_collection));
            queue.producerDone();
        });
    const auto joinAll = [&] {
        queue.close();
        for (std::thread &t : pool)
            t.join();
        pool.clear();
    };

    std::unordered_map<std::string, qint64> oldIds;
    for (const Job &job : jobs)
        if (job.oldId)
            oldIds.emplace(PageFileOf(*job.file, topics).name, job.oldId);
    try {
        qint64 id = m_store->nextPageId();
        PreparedPage page;
        while (!queue.finished() && !cancelled()) {
            // In memory a query waits for the writer's batch, so batches are kept short there.
            const bool memory = m_store->opened() == IndexOpened::InMemory;
            const auto until =
                std::chrono::steady_clock::now() + (memory ? BatchTime / 10 : BatchTime);
            Tally batch;
            bool began = false;
            while (batch.pages < m_batchPages && queue.pop(page, until)) {
                if (!began) {
                    m_store->begin();
                    began = true;
                }
                if (const auto old = oldIds.find(page.file.name); old != oldIds.end())
                    m_store->remove(old->second);
                m_store->add(page, id++);
                batch.count(page);
            }
            if (began) {
                m_store->commit();
                batch.addTo(summary);
                m_done += batch.pages;
                if (progress)
                    progress(m_done, summary.pages);
            }
        }
    } catch (...) {
        joinAll();
        throw;
    }
    joinAll();
}

SearchResults SearchEngine::search(const QString &query, std::uint8_t language, int limit) const
{
    SearchResults results;
    results.query = query;
    results.language = language;
    results.words = QueryWords(query);
    results.pagesIndexed = m_done;
    results.pagesTotal = m_total;
    results.indexReady = m_ready;
    if (results.words.isEmpty())
        return results;
    std::vector<QueryWord> asked = AskedWords(query, language);
    // A word typed without its diacritics is no word for the dictionary; the collection's own
    // word of that spelling knows its stems.
    if (m_store)
        for (QueryWord &word : asked)
            for (const QString &stem : m_store->stemsOf(word.word, language == 0 ? 0 : 1))
                if (!word.stems.contains(stem))
                    word.stems.append(stem);
    const SearchTopics &topics = m_captions.topics();
    for (int position : m_captions.match(asked, language, limit, &results.topicsMatched)) {
        const SearchTopicView topic = topics[std::size_t(position)];
        results.hits.push_back({HitKind::Topic,
                                topic.topic,
                                0,
                                MarkWords(CaptionIndex::caption(topic, language), results.words),
                                {}});
    }
    results.marked = MarkedWordsOf(asked);
    if (!m_store)
        return results;
    const PageKind wanted = language == 0 ? PageKind::DescriptionCZ : PageKind::DescriptionEN;
    PageAnswer answer = m_store->query(asked, wanted, limit);
    results.pagesMatched = answer.matched;
    results.pagesMoreThan = answer.moreThanCounted;
    results.manyPages = answer.unranked;
    for (PageMatch &match : answer.matches) {
        const int position = m_captions.byIndexName(match.indexName);
        if (position < 0)
            continue; // the table of contents changed since; the next update takes it out
        const SearchTopicView topic = topics[std::size_t(position)];
        results.hits.push_back(
            {match.kind == PageKind::Image ? HitKind::Image : HitKind::Description, topic.topic,
             match.rank, MarkWords(CaptionIndex::caption(topic, language), results.marked),
             MakeSnippet(match.text, results.marked)});
    }
    return results;
}

void SearchEngine::watchFolder(int stopHandle)
{
    if (!m_store || !m_store->writable())
        return;
    // Without a watch (the system's limit of them reached) nothing that happens meanwhile is
    // seen, so the next start looks at every page.
    bool stopped = false;
    if (m_watch >= 0 && stopHandle >= 0)
        for (;;) {
            pollfd handles[2] = {{stopHandle, POLLIN, 0}, {m_watch, POLLIN, 0}};
            if (::poll(handles, 2, -1) < 0 && errno == EINTR)
                continue;
            stopped = handles[0].revents != 0 && handles[1].revents == 0;
            break; // a page written, the watch failed, or the program ends
        }
    if (!stopped) {
        try {
            m_store->forgetSeenState(); // once forgotten, nothing more to tell
        } catch (const SqliteError &) {
            // A damaged file is found by the next start's check as well.
        }
    }
}
