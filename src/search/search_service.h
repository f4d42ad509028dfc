#pragma once
// Search for a window: a QObject on the GUI thread whose work runs on threads of its own. start()
// hands over the topics and begins bringing the collection's index up to date in the background;
// search() asks for results, which come back as resultsReady. Signals arrive on the thread the
// service lives in (queued), so a window connects to them as to any other.
//
//   auto *search = new SearchService(window);
//   connect(search, &SearchService::progress, ...);      // "Indexing 1,234 / 30,000 pages…"
//   connect(search, &SearchService::resultsReady, ...);  // show results.hits
//   search->start(TopicsFromTree(tree), QString::fromStdString(ContentFolder()));
//   search->search(text, Language);                      // after a short debounce
//
// Only the newest request is worked on: one still waiting when a newer one comes is answered by
// the newer one's answer alone; the newest one answered before the engine could answer fully is
// answered again once it can. Pages of the index on disk answer as soon as its file is open;
// captions join once they are folded (well before the first page is read); pages join as the
// index grows
// (results.indexReady tells when no more will). Destroying the service stops the indexer at its
// next batch and waits for it.

#include "search/search_engine.h"

#include <QObject>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class SearchService : public QObject {
    Q_OBJECT
  public:
    explicit SearchService(QObject *parent = nullptr);
    ~SearchService() override;

    // Once. indexFolder is where the index file goes (the user's cache by default); threads 0
    // means every core.
    void start(SearchTopics topics, const QString &contentFolder,
               const QString &indexFolder = DefaultIndexFolder(), int threads = 0);

    // Returns the number that the answer's resultsReady carries. language: 0 Czech, else English.
    int search(const QString &query, std::uint8_t language, int limit = 20);

  signals:
    void progress(int done, int total);
    void indexFinished(const IndexSummary &summary);
    void resultsReady(int request, const SearchResults &results);

  private:
    struct Request {
        int number;
        QString query;
        std::uint8_t language;
        int limit;
    };
    void answerRequests();
    // Lets searches use engine; folded: with its captions.
    void publish(const std::shared_ptr<SearchEngine> &engine, bool folded);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::shared_ptr<SearchEngine> m_engine; // set once the index is open
    bool m_folded = false;                  // and its captions are folded
    bool m_started = false;
    bool m_stopping = false;
    std::optional<Request> m_pending;
    std::optional<Request> m_answeredEarly; // the last one, answered before there was an engine
    int m_lastNumber = 0;
    std::atomic<bool> m_cancel{false};
    int m_stopWatch = -1; // an event that ends the indexer's watch of the folder
    std::thread m_indexer;
    std::thread m_answerer;
};
