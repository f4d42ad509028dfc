#include "search/search_service.h"

#include <malloc.h>
#include <sys/eventfd.h>
#include <unistd.h>

SearchService::SearchService(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<SearchResults>();
    qRegisterMetaType<IndexSummary>();
    m_stopWatch = ::eventfd(0, EFD_CLOEXEC);
    m_answerer = std::thread([this] { answerRequests(); });
}

SearchService::~SearchService()
{
    m_cancel = true;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_answerer.join();
    if (m_stopWatch >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(m_stopWatch, &one, sizeof one);
    }
    if (m_indexer.joinable())
        m_indexer.join();
    if (m_stopWatch >= 0)
        ::close(m_stopWatch);
}

void SearchService::start(SearchTopics topics, const QString &contentFolder,
                          const QString &indexFolder, int threads)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_started)
            return;
        m_started = true;
    }
    m_indexer = std::thread([this, topics = std::move(topics), contentFolder, indexFolder,
                             threads]() mutable {
        // Topics by index name only: the pages of the index on disk answer before the
        // captions are folded (at a million topics that takes a second or more).
        auto engine = std::make_shared<SearchEngine>(std::move(topics), CaptionIndex::FoldLater{});
        // Opened before searches see the engine: opening sets what they read.
        engine->openIndex(contentFolder, indexFolder);
        // An empty index would only answer "nothing" until the captions are in.
        if (engine->pagesIndexed() > 0)
            publish(engine, false);
        const bool foldedAnew = engine->foldCaptions(&m_cancel);
        if (m_cancel)
            return; // ending while the captions were folded
        // The fold's words and stems, gathered on every core, are free again.
        ::malloc_trim(0);
        publish(engine, true);
        if (foldedAnew)
            engine->keepFoldedCaptions(); // for the next start, once they answer
        const IndexSummary summary = engine->update(
            [this](int done, int total) {
                QMetaObject::invokeMethod(
                    this, [this, done, total] { emit progress(done, total); },
                    Qt::QueuedConnection);
            },
            &m_cancel, threads);
        // The update's lists of pages and the shards' buffers are free again, spread over
        // every thread's heap: back to the system with them, or they stay resident.
        ::malloc_trim(0);
        if (m_cancel)
            return;
        QMetaObject::invokeMethod(
            this, [this, summary] { emit indexFinished(summary); }, Qt::QueuedConnection);
        if (summary.failure.isEmpty() && !summary.cancelled)
            engine->watchFolder(m_stopWatch);
    });
}

void SearchService::publish(const std::shared_ptr<SearchEngine> &engine, bool folded)
{
    {
        std::lock_guard lock(m_mutex);
        m_engine = engine;
        m_folded = folded;
        // A query answered before the engine (or its captions) was there is answered again
        // now, under its own number, unless a newer one is waiting already.
        if (m_answeredEarly && !m_pending)
            m_pending = m_answeredEarly;
        m_answeredEarly.reset();
    }
    m_wake.notify_all();
}

int SearchService::search(const QString &query, std::uint8_t language, int limit)
{
    std::lock_guard lock(m_mutex);
    // Overwrites a request still waiting: if 4 waits when 5 comes, only 5 gets a resultsReady.
    m_pending = Request{++m_lastNumber, query, language, limit};
    m_wake.notify_all();
    return m_lastNumber;
}

void SearchService::answerRequests()
{
    for (;;) {
        Request request;
        std::shared_ptr<SearchEngine> engine;
        {
            std::unique_lock lock(m_mutex);
            // Before start() a request is answered empty; after it, once the index is open.
            m_wake.wait(lock,
                        [&] { return m_stopping || (m_pending && (m_engine || !m_started)); });
            if (m_stopping)
                return;
            request = *m_pending;
            m_pending.reset();
            engine = m_engine;
            m_answeredEarly.reset();
            if (!engine || !m_folded)
                m_answeredEarly = request; // to be answered again with what comes later
        }
        SearchResults results;
        if (engine) {
            results = engine->search(request.query, request.language, request.limit);
        } else {
            results.query = request.query;
            results.language = request.language;
        }
        QMetaObject::invokeMethod(
            this,
            [this, number = request.number, results = std::move(results)] {
                emit resultsReady(number, results);
            },
            Qt::QueuedConnection);
    }
}
