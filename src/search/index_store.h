#pragma once
// The page index of one collection: an SQLite file with a full-text table (FTS5, tokenizer
// unicode61 without diacritics) and a table of the pages it holds with their size and time as
// read. One connection writes (the indexer's thread), one reads (queries); with the file in WAL
// mode a query never waits for the writer, and a program killed in the middle leaves every
// committed batch in place.
//
// The full-text table keeps no copy of the text (contentless), which keeps the index well below
// the size of the text; snippets are cut from the page itself when it is shown. A page that
// changes or goes leaves its old row behind, unreachable: row numbers are never used again, and
// queries pass over rows without a page. Once such rows are a quarter of all, the index is built
// anew.

#include "search/page_files.h"
#include "search/page_text.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

class Connection;

enum class IndexOpened {
    Existing, // the file was there and ours
    Fresh,    // there was no file
    Replaced, // the file was damaged, foreign or of an older layout; a new one replaced it
    InMemory, // the cache folder cannot be written: an index for this run only
    Shared,   // another running viewer keeps it up to date; this one only reads it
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
    QString wordsCZ, wordsEN, wordsTitle, wordsBody;
};

struct StoredPage {
    qint64 id = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 captions = 0; // CaptionsHash of the captions it was indexed with
};

// A hash of a topic's two captions that stays the same from run to run.
qint64 CaptionsHash(const QString &captionCZ, const QString &captionEN);

// A page that matched a query, best first within its kind.
struct PageMatch {
    std::string file; // relative to the content folder
    std::string indexName;
    PageKind kind = PageKind::DescriptionCZ;
    int rank = 0;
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
    std::unordered_map<std::string, StoredPage> storedPages();
    void begin();
    void commit();
    void rollback() noexcept;
    void remove(qint64 id);
    void add(const PreparedPage &page);
    // True when so many rows were left behind that a new build is due.
    bool worn();
    // While bulk is on, segments of the full-text table are not merged as they come; turned off,
    // they are merged into one, which is what queries read fastest.
    void setBulk(bool bulk);
    // Throws away everything and starts an empty index in the same place (after damage).
    void replace();
    // False when SQLite finds the file damaged (its quick check reads the whole file: for the
    // indexer's thread, not for a window's).
    bool intact();

    // Reader side, any thread (one at a time). Pages of kind wanted (a description kind) and
    // image pages that hold every word as a prefix (a one-letter word whole), descriptions first,
    // best first among the first RankedPages matches of each kind in the tree's order; unranked
    // tells that more matched. Nothing when the index cannot be read.
    static constexpr int RankedPages = 500;
    std::vector<PageMatch> query(const QStringList &words, PageKind wanted, int limit,
                                 bool *unranked = nullptr);
    int pageCount();

    // The file's size on disk with its write-ahead log; 0 in memory.
    qint64 diskBytes() const;

  private:
    struct Writer;
    void openAll();
    void openFile();
    void openMemory();
    void createSchema();
    bool schemaIsOurs();
    void removeFiles();

    QString m_path;
    QString m_collection;
    QString m_memoryName;
    IndexOpened m_opened = IndexOpened::Fresh;
    int m_lockFd = -1;
    std::unique_ptr<Writer> m_writer;
    std::mutex m_readMutex;
    std::unique_ptr<Connection> m_reader;
    bool m_rankRegistered = false;
};
