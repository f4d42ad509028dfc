#pragma once
// Search over one collection: the captions in memory, answering at once, and the page index,
// answering as far as it is built. Plain C++; search_service.h puts it on worker threads for a
// window.
//
//   SearchEngine engine(TopicsFromTree(tree));          // captions answer from here on
//   engine.openIndex(contentFolder, DefaultIndexFolder());
//   engine.update(progress, &cancel, threads);           // on a worker thread; blocks
//   engine.search("oblaku", lang_CZ);                     // any thread, also during update

#include "platform/collection_folder.h"
#include "platform/folder_stamp.h"
#include "search/caption_index.h"
#include "search/index_store.h"
#include "search/search_results.h"

#include <QMetaType>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

struct IndexSummary {
    IndexOpened opened = IndexOpened::Fresh;
    int pages = 0;                    // pages of the collection
    int indexed = 0;                  // read and put in during this update
    int unchanged = 0;                // already in, with the same size, time and captions
    int removed = 0;                  // in the index, but gone from the collection
    int unreadable = 0, unparsed = 0; // skipped, by reason; kept out of the index
    int cut = 0;                      // longer than the limits, indexed as far as they go
    int unknownCharset = 0;           // declared a charset nobody knows, read as Windows-1250
    qint64 textBytes = 0;             // UTF-8 text of the pages read in this update
    qint64 diskBytes = 0;             // the index file afterwards
    bool cancelled = false;
    QString failure; // why the update stopped early (a full disk...); empty when it did not
    double seconds = 0;
};
Q_DECLARE_METATYPE(IndexSummary)

// The user's cache folder for search indexes (QStandardPaths::CacheLocation/search): ask after the
// application has its name, which is part of the path.
QString DefaultIndexFolder();
// The index file of the collection in contentFolder: named by a hash of its canonical path.
QString IndexFileFor(const QString &contentFolder, const QString &indexFolder);

class SearchEngine {
  public:
    // With cancel set while the captions are folded, the engine is left unfinished: only for a
    // program that is ending.
    explicit SearchEngine(SearchTopics topics, const std::atomic<bool> *cancel = nullptr);
    // Captions folded later by foldCaptions(): until then searches answer pages alone, so the
    // index on disk answers while the captions are still being folded.
    SearchEngine(SearchTopics topics, CaptionIndex::FoldLater);
    // Once, on one thread (any, also while searches run); cancel as for the constructor. With an
    // index opened, a folding kept beside it for the same topics is read instead. True when the
    // captions were folded anew: keepFoldedCaptions() then keeps them for the next engine (after
    // they answer, as writing them takes a while).
    bool foldCaptions(const std::atomic<bool> *cancel = nullptr);
    void keepFoldedCaptions() const;
    ~SearchEngine();
    SearchEngine(const SearchEngine &) = delete;
    SearchEngine &operator=(const SearchEngine &) = delete;

    // Opens the index of the collection in contentFolder kept in indexFolder: the pages in it
    // answer queries at once. Call once, before update and before searches that want pages.
    void openIndex(const QString &contentFolder, const QString &indexFolder);

    using Progress = std::function<void(int done, int total)>;
    // Brings the index up to date with the folder: new and changed pages are read (on threads
    // threads, all cores when 0), removed ones taken out, in batches each committed on its own.
    // Blocks; progress is called on the calling thread after each batch. cancel may be null.
    IndexSummary update(const Progress &progress, const std::atomic<bool> *cancel, int threads = 0);

    // Topics whose caption in language holds every word as a prefix, then pages: description
    // pages of language, then image pages; at most limit topics and limit pages. Thread-safe.
    // A page's snippet is cut from the index's copy of the start of its text (no page is read).
    SearchResults search(const QString &query, std::uint8_t language, int limit = 20) const;

    // After an update, on its thread: watches the content folder (from the update's start on)
    // until stopHandle (a file descriptor) becomes readable. A page rewritten in place meanwhile leaves its folder's times
    // as they were, so the next update is then told to look at every page again; so it is when
    // no watch can be had (stopHandle -1, or the system's limit of watches reached).
    void watchFolder(int stopHandle);
    // How long before an update the folder must have last changed for its stamp to be kept (see
    // SettledAt). For tests, which cannot wait.
    void setSettledNs(std::int64_t ns) { m_settledNs = ns; }

    const CaptionIndex &captions() const { return m_captions; }
    int pagesIndexed() const { return m_done; }
    const IndexStore *store() const { return m_store.get(); }
    // Pages per committed batch or shard (at most; a batch also ends after a second). For tests.
    void setBatchPages(int pages) { m_batchPages = std::max(1, pages); }
    // Updates of at least this many pages are built in shards on every core at once; smaller
    // ones go into the index one page after another (DefaultShardPages: about a second for one
    // writer), which adds no shard. For tests.
    void setShardPages(int pages) { m_shardPages = std::max(1, pages); }
    static constexpr int DefaultShardPages = 10000;
    // A shard holds at least this many pages where there are as many.
    static constexpr int MinShardPages = 2000;

  private:
    struct Job {
        const FoundPage *file;
        qint64 oldId; // 0 when the page is new
    };
    IndexSummary updateOnce(const Progress &progress, const std::atomic<bool> *cancel, int threads);
    void buildShards(const std::vector<Job> &jobs, IndexSummary &summary, const Progress &progress,
                     const std::atomic<bool> *cancel, int threads);
    void addPages(const std::vector<Job> &jobs, IndexSummary &summary, const Progress &progress,
                  const std::atomic<bool> *cancel, int threads);

    // What the topics' pages and captions are, as an update and the kept folding compare it.
    std::uint64_t fingerprint();
    // The watch of the content folder for pages written in place, set once by the first update.
    void openWatch();
    // True when a page may have been written since the watch was set (or there is none).
    bool pageWrittenSinceWatch() const;

    CaptionIndex m_captions;
    std::optional<std::uint64_t> m_fingerprint;
    QString m_captionsPath; // beside the index file; empty without an index
    QByteArray m_captionsKey; // what the folding depends on
    // Every page is read beneath it, as the pane reads it, and looked at through it.
    std::unique_ptr<CollectionFolder> m_collection;
    std::unique_ptr<IndexStore> m_store;
    IndexOpened m_opened = IndexOpened::Fresh;
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    std::atomic<bool> m_ready{false};
    // A shard of 5,000 pages takes about 10 MB while it is made, once per thread.
    int m_batchPages = 5000;
    int m_shardPages = DefaultShardPages;
    std::int64_t m_settledNs = SettledNs;
    int m_watch = -1; // inotify
};
