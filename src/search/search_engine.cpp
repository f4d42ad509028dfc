#include "search/search_engine.h"

#include "search/page_text.h"
#include "search/search_words.h"
#include "search/sqlite_handle.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// A batch is committed after m_batchPages pages or this long, whichever comes first: searches
// see pages soon, and a kill loses at most one batch.
constexpr auto BatchTime = std::chrono::milliseconds(1000);

// Pages read and waiting for the writer; bounded so that readers never run far ahead.
class PageQueue {
  public:
    explicit PageQueue(std::size_t capacity) : m_capacity(capacity) {}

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
        if (!m_ready.wait_until(lock, until,
                                [&] { return !m_pages.empty() || m_producers == 0 || m_closed; }))
            return false;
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
    void producers(int count)
    {
        std::lock_guard lock(m_mutex);
        m_producers = count;
    }
    void producerDone()
    {
        std::lock_guard lock(m_mutex);
        --m_producers;
        m_ready.notify_all();
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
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

PreparedPage preparePage(const PageFile &file, const SearchTopic &topic, const std::string &folder)
{
    PreparedPage page;
    page.file = file;
    page.indexName = topic.indexName;
    page.captionCZ = topic.captionCZ;
    page.captionEN = topic.captionEN;
    PageText text = ReadPageText(folder + file.name, &page.file.size, &page.file.mtimeNs);
    page.skipped = text.skipped;
    page.cut = text.cut;
    page.unknownCharset = text.unknownCharset;
    if (page.skipped != PageSkip::None)
        return page;
    page.textBytes = text.title.toUtf8().size() + text.body.toUtf8().size();
    page.wordsCZ = DistinctFoldedWords(page.captionCZ);
    page.wordsEN = DistinctFoldedWords(page.captionEN);
    page.wordsTitle = DistinctFoldedWords(text.title);
    page.wordsBody = DistinctFoldedWords(text.body);
    return page;
}

} // namespace

QString DefaultIndexFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/search");
}

QString IndexFileFor(const QString &contentFolder, const QString &indexFolder)
{
    const QFileInfo info(contentFolder);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = info.absoluteFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return indexFolder + QLatin1Char('/') + QString::fromLatin1(hash) + QStringLiteral(".sqlite");
}

SearchEngine::SearchEngine(SearchTopics topics) : m_captions(std::move(topics)) {}

SearchEngine::~SearchEngine() = default;

void SearchEngine::openIndex(const QString &contentFolder, const QString &indexFolder)
{
    m_folder = QDir(contentFolder).absolutePath().toStdString() + "/";
    QString canonical = QFileInfo(contentFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QFileInfo(contentFolder).absoluteFilePath();
    m_store = std::make_unique<IndexStore>(IndexFileFor(contentFolder, indexFolder), canonical);
    m_opened = m_store->opened();
    m_done = m_store->pageCount();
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
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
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
    const std::vector<PageFile> found = FindPageFiles(topics, m_folder, threads);
    summary.pages = int(found.size());
    m_total = summary.pages;
    if (!m_store->writable()) {
        // Another viewer keeps this index; its pages answer as they come in.
        summary.unchanged = m_store->pageCount();
        return summary;
    }

    // Rows of pages that changed or went pile up; past a share of all, a new build is smaller.
    if (m_store->worn())
        m_store->replace();
    // What changed since the index last saw the folder.
    std::unordered_map<std::string, StoredPage> stored = m_store->storedPages();
    struct Job {
        const PageFile *file;
        qint64 oldId; // 0 when the page is new
    };
    std::vector<Job> jobs;
    for (const PageFile &file : found) {
        const SearchTopic &topic = topics[std::size_t(file.topic)];
        const auto known = stored.find(file.name);
        if (known == stored.end()) {
            jobs.push_back({&file, 0});
            continue;
        }
        const StoredPage &page = known->second;
        if (page.size == file.size && page.mtimeNs == file.mtimeNs &&
            page.captions == CaptionsHash(topic.captionCZ, topic.captionEN))
            ++summary.unchanged;
        else
            jobs.push_back({&file, page.id});
        stored.erase(known);
    }
    m_done = summary.unchanged;
    if (progress)
        progress(summary.unchanged, summary.pages);

    // Pages gone from the folder.
    if (!stored.empty()) {
        int inBatch = 0;
        m_store->begin();
        for (const auto &[name, page] : stored) {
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

    // Readers on every core but one, the writer here on the calling thread.
    PageQueue queue(std::size_t(threads) * 64);
    std::atomic<std::size_t> next{0};
    const int readers = std::clamp(threads - 1, 1, std::max(1, int(jobs.size())));
    queue.producers(readers);
    std::vector<std::thread> pool;
    for (int i = 0; i < readers; ++i)
        pool.emplace_back([&] {
            for (std::size_t j = next++; j < jobs.size() && !cancelled(); j = next++)
                queue.push(
                    preparePage(*jobs[j].file, topics[std::size_t(jobs[j].file->topic)], m_folder));
            queue.producerDone();
        });
    const auto joinAll = [&] {
        queue.close();
        for (std::thread &t : pool)
            t.join();
        pool.clear();
    };

    // A long build merges the index's segments once at its end instead of after every batch.
    const bool large =
        jobs.size() + summary.removed > std::size_t(std::max(1000, summary.pages / 10));
    if (large)
        m_store->setBulk(true);
    std::unordered_map<std::string, qint64> oldIds;
    for (const Job &job : jobs)
        if (job.oldId)
            oldIds.emplace(job.file->name, job.oldId);
    try {
        PreparedPage page;
        while (!queue.finished() && !cancelled()) {
            // In memory a query waits for the writer's batch, so batches are kept short there.
            const bool memory = m_store->opened() == IndexOpened::InMemory;
            const auto until =
                std::chrono::steady_clock::now() + (memory ? BatchTime / 10 : BatchTime);
            int inBatch = 0;
            bool began = false;
            while (inBatch < m_batchPages && queue.pop(page, until)) {
                if (!began) {
                    m_store->begin();
                    began = true;
                }
                if (const auto old = oldIds.find(page.file.name); old != oldIds.end())
                    m_store->remove(old->second);
                m_store->add(page);
                ++inBatch;
                summary.textBytes += page.textBytes;
                summary.unreadable += page.skipped == PageSkip::Unreadable;
                summary.unparsed += page.skipped == PageSkip::Unparsed;
                summary.cut += page.cut;
                summary.unknownCharset += !page.unknownCharset.isEmpty();
            }
            if (began) {
                m_store->commit();
                summary.indexed += inBatch;
                m_done += inBatch;
                if (progress)
                    progress(m_done, summary.pages);
            }
        }
    } catch (...) {
        joinAll();
        throw;
    }
    joinAll();
    summary.cancelled = cancelled();
    if (!summary.cancelled) {
        if (large)
            m_store->setBulk(false);
        m_ready = true;
    }
    return summary;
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
    const SearchTopics &topics = m_captions.topics();
    for (int position : m_captions.match(results.words, language, limit)) {
        const SearchTopic &topic = topics[std::size_t(position)];
        results.hits.push_back({HitKind::Topic,
                                topic.topic,
                                0,
                                MarkWords(CaptionIndex::caption(topic, language), results.words),
                                {}});
    }
    if (!m_store)
        return results;
    const PageKind wanted = language == 0 ? PageKind::DescriptionCZ : PageKind::DescriptionEN;
    for (const PageMatch &match :
         m_store->query(results.words, wanted, limit, &results.manyPages)) {
        const int position = m_captions.byIndexName(match.indexName);
        if (position < 0)
            continue; // the table of contents changed since; the next update takes it out
        const SearchTopic &topic = topics[std::size_t(position)];
        results.hits.push_back(
            {match.kind == PageKind::Image ? HitKind::Image : HitKind::Description, topic.topic,
             match.rank, MarkWords(CaptionIndex::caption(topic, language), results.words),
             MakeSnippet(ReadPageText(m_folder + match.file).body, results.words)});
    }
    return results;
}
