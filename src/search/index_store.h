#pragma once
// The page index of one collection: an SQLite file with the pages it holds (their size and time
// as read) and their words in full-text tables (FTS5, tokenizer unicode61 without diacritics),
// one per run of page numbers (index_schema.h). One connection writes (the indexer's thread), one
// reads (queries); with the file in WAL mode a query never waits for the writer, and a program
// killed in the middle leaves every committed batch and shard in place.
//
// The full-text tables keep no copy of the text (contentless); snippets are cut from the start
// of each page's text, kept compressed in a table of its own. A page that changes or goes leaves
// its old row behind, unreachable: page numbers are never used again, and queries pass over rows
// without a page. Once such rows are a quarter of all, the index is built anew.

#include "search/page_files.h"
#include "search/page_text.h"
#include "search/search_words.h"
#include "search/stored_pages.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Connection;
class ShardBuilder;

enum class IndexOpened {
    Existing, // the file was there and ours
    Fresh,    // there was no file
    Replaced, // the file was damaged, foreign or of an older layout; a new one replaced it
    InMemory, // the cache folder cannot be written: an index for this run only
    Shared,   // another running viewer keeps it up to date; this one only reads it
};

// One of the other forms of a page's word: a stem the word has in language (0 Czech, 1 English).
struct WordForm {
    int language = 0;
    QString stem;     // folded
    QStringView word; // folded: within the page's own words (wordsCZ...), which it outlives not
};

// A page as the indexer hands it over: the words for the full-text table worked out already.
struct PreparedPage {
    PageFile file;
    std::string indexName;
    PageSkip skipped = PageSkip::None; // kept with its size and time, without text
    bool cut = false;
    QString unknownCharset;
    QString captionCZ, captionEN;
    qint64 textBytes = 0; // of the page's text, UTF-8
    QString wordsCZ, wordsEN, wordsTitle, wordsBody, wordsLinks;
    std::vector<WordForm> forms; // of the page's words (and its captions') that have any
    QByteArray snippetText;      // the start of its text for snippets, compressed UTF-8
};

// A hash of a topic's two captions that stays the same from run to run.
qint64 CaptionsHash(const QString &captionCZ, const QString &captionEN);

// A page that matched a query, best first within its kind.
struct PageMatch {
    std::string file; // relative to the content folder
    std::string indexName;
    PageKind kind = PageKind::DescriptionCZ;
    int rank = 0;
    QString text; // the start of its text, for the snippet
};

// What the index answers to a query.
struct PageAnswer {
    std::vector<PageMatch> matches; // descriptions first, then images, each best first
    int matched = 0;                // pages that match, counted up to CountedPages (rows of
                                    // pages gone since count too, until the next update)
    bool moreThanCounted = false;   // more than CountedPages match
    bool unranked = false;          // more than RankedPages match: only the first were ranked
};

class IndexStore {
  public:
    // Opens the index at path for the collection named collection (its canonical folder); never
    // throws: what cannot be opened is replaced, and what cannot be written is kept in memory.
    IndexStore(const QString &path, const QString &collection);
    ~IndexStore();
    IndexStore(const IndexStore &) = delete;
    IndexStore &operator=(const IndexStore &) = delete;

    IndexOpened opened() const { return m_opened; }
    bool writable() const { return m_opened != IndexOpened::Shared; }

    // Writer side, one thread. Throws SqliteError.
    // Stops early, with what it read so far, once cancel is set (may be null).
    StoredPages storedPages(const std::atomic<bool> *cancel = nullptr);
    // The lowest page number never used: every number from here up is free.
    qint64 nextPageId();
    void begin();
    void commit();
    void rollback() noexcept;
    void remove(qint64 id);
    // Puts page in under the number id, above every number used so far, into the shard that
    // holds the highest numbers (one is made when there is none). Within begin() and commit().
    void add(const PreparedPage &page, qint64 id);
    // Takes over a finished shard whole, in a transaction of its own (not within begin()),
    // after taking out the pages numbered replaced (the shard holds them anew).
    void addShard(const ShardBuilder &shard, const std::vector<qint64> &replaced);
    // After the last addShard() of an update.
    void endShards();
    // True when so many rows were left behind that a new build is due.
    bool worn();
    // Throws away everything and starts an empty index in the same place (after damage).
    void replace();
    // False when SQLite finds the file damaged (its quick check reads the whole file: for the
    // indexer's thread, not for a window's). Only a file left by a program that did not end
    // cleanly is read; any other is taken as whole.
    bool intact();
    bool uncleanEnd() const { return m_uncleanEnd; }
    // What the last complete update saw of the folder and the topics (search_engine.cpp makes and
    // reads it); empty when none was kept, or it was forgotten because something changed since.
    QString seenState();
    void keepSeenState(const QString &state);
    void forgetSeenState();

    // Reader side, any thread (one at a time). Pages of kind wanted (a description kind, whose
    // language the query is in) and image pages that hold every word (but stop words, unless
    // all are) as written, as a prefix (a letter or a two-digit number whole) or in another form of
    // the same stem, in that language's columns only; descriptions first, best first (equals by
    // page number) among the first RankedPages matching pages by number (the tree's order, for a
    // build from nothing). At most limit pages. Nothing when the index cannot be read.
    static constexpr int RankedPages = 500;
    static constexpr int CountedPages = RankedPages; // counted as far as they are ranked
    PageAnswer query(const std::vector<QueryWord> &words, PageKind wanted, int limit);
    // The stems the collection's word (folded) has in language (0 Czech, 1 English).
    QStringList stemsOf(const QString &word, int language);
    int pageCount();
    // Full-text tables the index is split into.
    int shardCount() const;

    // The file's size on disk with its write-ahead log; 0 in memory.
    qint64 diskBytes() const;

  private:
    struct Writer;
    struct Reader;
    void openAll();
    void openFile();
    void openMemory();
    int writeFlags() const;
    const QString &databaseName() const;
    void createSchema();
    bool schemaIsOurs();
    void removeFiles();
    void checkpoint(Connection &db);

    QString m_path;
    QString m_collection;
    QString m_memoryName;
    IndexOpened m_opened = IndexOpened::Fresh;
    int m_lockFd = -1;
    bool m_uncleanEnd = false; // a write-ahead log was left behind by the last run
    std::unique_ptr<Writer> m_writer;
    mutable std::mutex m_readMutex;
    std::unique_ptr<Reader> m_reader;
};
