#pragma once
// The page index of one collection: an SQLite file with a full-text table (FTS5, tokenizer
// unicode61 without diacritics) and a table of the pages it holds, their size and time as read,
// and their text, compressed, for snippets. One connection writes (the indexer's thread), one
// reads (queries); with the file in WAL mode a query never waits for the writer, and a program
// killed in the middle leaves every committed batch in place.
//
// The full-text table keeps no copy of the text (contentless): a row is removed by giving back
// the words it was made of, worked out again from the stored text by the same folding.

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
    QString captionCZ, captionEN, title;
    QByteArray body;        // compressed UTF-8
    qint64 textBytes = 0;   // of the text, uncompressed
    QString wordsCZ, wordsEN, wordsTitle, wordsBody;
};

struct StoredPage {
    qint64 id = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    QString captionCZ, captionEN;
};

// A page that matched a query, best first within its kind.
struct PageMatch {
    std::string indexName;
    PageKind kind = PageKind::DescriptionCZ;
    int rank = 0;
    QByteArray body; // compressed UTF-8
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
    void optimize();
    // Throws away everything and starts an empty index in the same place (after damage).
    void replace();

    // Reader side, any thread (one at a time). Pages of kind wanted (a description kind) and
    // image pages that hold every word as a prefix, descriptions first, best first. Nothing when
    // the index cannot be read.
    std::vector<PageMatch> query(const QStringList &words, PageKind wanted, int limit);
    int pageCount();

    // The file's size on disk with its write-ahead log; 0 in memory.
    qint64 diskBytes() const;

    static QByteArray compress(const QString &text);
    static QString decompress(const QByteArray &bytes);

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
};
