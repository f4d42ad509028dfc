#include "search/index_store.h"

#include "search/search_words.h"
#include "search/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Tells our files from any other SQLite file; the layout version goes up with any change to the
// tables or to the folding whose words the full-text table holds.
constexpr int ApplicationId = 0x6F72766B; // "orvk"
constexpr int LayoutVersion = 1;

const char *const KindTokens[] = {"dcz", "den", "img"};

// Kinds live in a column of their own, searched only by the query itself.
QString kindToken(PageKind kind)
{
    return QString::fromLatin1(KindTokens[static_cast<int>(kind)]);
}

int ftsBusyMs(bool memory)
{
    return memory ? 2000 : 200;
}

} // namespace

struct IndexStore::Writer {
    explicit Writer(const QString &path, int flags) : db(path, flags) {}
    Connection db;
    std::unique_ptr<Statement> insertPage, insertWords, deleteWords, deletePage, readPage;
    void prepare()
    {
        insertPage = std::make_unique<Statement>(
            db, "INSERT INTO pages(file, index_name, kind, rank, size, mtime, skipped, "
                "caption_cz, caption_en, title, body) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
        insertWords = std::make_unique<Statement>(
            db, "INSERT INTO fts(rowid, caption_cz, caption_en, title, body, kind) "
                "VALUES(?,?,?,?,?,?)");
        deleteWords = std::make_unique<Statement>(
            db, "INSERT INTO fts(fts, rowid, caption_cz, caption_en, title, body, kind) "
                "VALUES('delete',?,?,?,?,?,?)");
        deletePage = std::make_unique<Statement>(db, "DELETE FROM pages WHERE id = ?");
        readPage = std::make_unique<Statement>(
            db, "SELECT kind, skipped, caption_cz, caption_en, title, body FROM pages "
                "WHERE id = ?");
    }
};

IndexStore::IndexStore(const QString &path, const QString &collection)
    : m_path(path), m_collection(collection)
{
    openAll();
}

IndexStore::~IndexStore()
{
    m_writer.reset();
    m_reader.reset();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void IndexStore::openAll()
{
    try {
        openFile();
        return;
    } catch (const SqliteError &error) {
        if (!error.damaged())
            return openMemory();
    }
    try {
        m_writer.reset();
        m_reader.reset();
        removeFiles();
        openFile();
        m_opened = IndexOpened::Replaced;
    } catch (const SqliteError &) {
        openMemory();
    }
}

void IndexStore::openFile()
{
    const QFileInfo file(m_path);
    if (!QDir().mkpath(file.absolutePath()))
        throw SqliteError(SQLITE_CANTOPEN, "cannot make the cache folder");
    if (m_lockFd < 0) {
        // One viewer keeps a collection's index up to date; a second one only reads it.
        m_lockFd = ::open(QFile::encodeName(m_path + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_lockFd < 0)
            throw SqliteError(SQLITE_CANTOPEN, "cannot make the lock file");
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || !file.exists())
                throw SqliteError(SQLITE_CANTOPEN, "cannot lock the index");
            m_reader = std::make_unique<Connection>(
                m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
            sqlite3_busy_timeout(m_reader->get(), ftsBusyMs(false));
            m_opened = IndexOpened::Shared;
            return;
        }
    }
    const bool existed = file.exists();
    m_writer = std::make_unique<Writer>(
        m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    Connection &db = m_writer->db;
    sqlite3_busy_timeout(db.get(), 2000);
    {
        Statement id(db, "PRAGMA application_id");
        id.step();
        Statement version(db, "PRAGMA user_version");
        version.step();
        Statement tables(db, "SELECT count(*) FROM sqlite_schema");
        tables.step();
        const bool empty = id.integer(0) == 0 && version.integer(0) == 0 && tables.integer(0) == 0;
        const bool ours = id.integer(0) == ApplicationId && version.integer(0) == LayoutVersion;
        if (!empty && !(ours && schemaIsOurs()))
            throw SqliteError(SQLITE_NOTADB, "not an index of this collection");
        m_opened = empty ? (existed ? IndexOpened::Replaced : IndexOpened::Fresh)
                         : IndexOpened::Existing;
    }
    // WAL: readers never wait for the writer, and a commit is whole or absent after a kill.
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    if (m_opened != IndexOpened::Existing)
        createSchema();
    m_writer->prepare();
    m_reader = std::make_unique<Connection>(m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->get(), ftsBusyMs(false));
}

void IndexStore::openMemory()
{
    static std::atomic<int> counter{0};
    m_writer.reset();
    m_reader.reset();
    // A named in-memory database that a second connection of this process can open.
    m_memoryName = QStringLiteral("file:/orvik-search-%1-%2?vfs=memdb")
                       .arg(::getpid())
                       .arg(counter.fetch_add(1));
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI |
                      SQLITE_OPEN_NOMUTEX;
    m_writer = std::make_unique<Writer>(m_memoryName, flags);
    sqlite3_busy_timeout(m_writer->db.get(), ftsBusyMs(true));
    createSchema();
    m_writer->prepare();
    m_reader = std::make_unique<Connection>(m_memoryName,
                                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI |
                                                SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->get(), ftsBusyMs(true));
    m_opened = IndexOpened::InMemory;
}

void IndexStore::createSchema()
{
    Connection &db = m_writer->db;
    db.exec("BEGIN");
    db.exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    db.exec("CREATE TABLE pages(id INTEGER PRIMARY KEY, file TEXT NOT NULL UNIQUE, "
            "index_name TEXT NOT NULL, kind INTEGER NOT NULL, rank INTEGER NOT NULL, "
            "size INTEGER NOT NULL, mtime INTEGER NOT NULL, skipped INTEGER NOT NULL, "
            "caption_cz TEXT NOT NULL, caption_en TEXT NOT NULL, title TEXT NOT NULL, "
            "body BLOB NOT NULL)");
    // Positions are never asked for (no phrases), so the columns alone are kept: a smaller index.
    db.exec("CREATE VIRTUAL TABLE fts USING fts5(caption_cz, caption_en, title, body, kind, "
            "content='', detail=column, tokenize='unicode61 remove_diacritics 2')");
    Statement(db, "INSERT INTO meta VALUES('collection', ?)").bind(1, m_collection).run();
    db.exec(("PRAGMA application_id=" + std::to_string(ApplicationId)).c_str());
    db.exec(("PRAGMA user_version=" + std::to_string(LayoutVersion)).c_str());
    db.exec("COMMIT");
}

bool IndexStore::schemaIsOurs()
{
    try {
        Statement meta(m_writer->db, "SELECT value FROM meta WHERE key = 'collection'");
        if (!meta.step() || meta.text(0) != m_collection)
            return false;
        Statement pages(m_writer->db, "SELECT count(*) FROM pages, fts WHERE 0");
        pages.step();
        return true;
    } catch (const SqliteError &error) {
        if (error.damaged())
            throw;
        return false;
    }
}

void IndexStore::removeFiles()
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(m_path + QLatin1String(suffix));
}

void IndexStore::replace()
{
    std::lock_guard lock(m_readMutex);
    m_writer.reset();
    m_reader.reset();
    if (m_opened == IndexOpened::InMemory) {
        openMemory();
        return;
    }
    removeFiles();
    try {
        openFile();
        m_opened = IndexOpened::Replaced;
    } catch (const SqliteError &) {
        openMemory();
    }
}

std::unordered_map<std::string, StoredPage> IndexStore::storedPages()
{
    std::unordered_map<std::string, StoredPage> pages;
    Statement all(m_writer->db,
                  "SELECT file, id, size, mtime, caption_cz, caption_en FROM pages");
    while (all.step()) {
        const QByteArray file = all.blob(0);
        pages.emplace(file.toStdString(), StoredPage{all.integer(1), all.integer(2),
                                                      all.integer(3), all.text(4), all.text(5)});
    }
    return pages;
}

void IndexStore::begin()
{
    m_writer->db.exec("BEGIN IMMEDIATE");
}

void IndexStore::commit()
{
    m_writer->db.exec("COMMIT");
}

void IndexStore::rollback() noexcept
{
    if (m_writer && !sqlite3_get_autocommit(m_writer->db.get()))
        sqlite3_exec(m_writer->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void IndexStore::remove(qint64 id)
{
    Statement &read = *m_writer->readPage;
    read.bind(1, id);
    if (read.step() && read.integer(1) == 0) {
        const auto kind = static_cast<PageKind>(read.integer(0));
        const QString body = decompress(read.blob(5));
        m_writer->deleteWords->bind(1, id)
            .bind(2, DistinctFoldedWords(read.text(2)))
            .bind(3, DistinctFoldedWords(read.text(3)))
            .bind(4, DistinctFoldedWords(read.text(4)))
            .bind(5, DistinctFoldedWords(body))
            .bind(6, kindToken(kind))
            .run();
    }
    read.reset();
    m_writer->deletePage->bind(1, id).run();
}

void IndexStore::add(const PreparedPage &page)
{
    Statement &insert = *m_writer->insertPage;
    insert.bind(1, QByteArray::fromStdString(page.file.name))
        .bind(2, QByteArray::fromStdString(page.indexName))
        .bind(3, qint64(page.file.kind))
        .bind(4, qint64(page.file.rank))
        .bind(5, page.file.size)
        .bind(6, page.file.mtimeNs)
        .bind(7, qint64(page.skipped))
        .bind(8, page.captionCZ)
        .bind(9, page.captionEN)
        .bind(10, page.title)
        .bindBlob(11, page.body)
        .run();
    if (page.skipped != PageSkip::None)
        return;
    m_writer->insertWords->bind(1, sqlite3_last_insert_rowid(m_writer->db.get()))
        .bind(2, page.wordsCZ)
        .bind(3, page.wordsEN)
        .bind(4, page.wordsTitle)
        .bind(5, page.wordsBody)
        .bind(6, kindToken(page.file.kind))
        .run();
}

void IndexStore::optimize()
{
    m_writer->db.exec("INSERT INTO fts(fts) VALUES('optimize')");
    m_writer->db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

std::vector<PageMatch> IndexStore::query(const QStringList &words, PageKind wanted, int limit)
{
    std::vector<PageMatch> matches;
    if (words.isEmpty() || limit <= 0)
        return matches;
    QString match;
    for (const QString &word : words)
        match += QStringLiteral(" AND {caption_cz caption_en title body} : \"%1\"*").arg(word);
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return matches;
    try {
        // Each kind on its own, so that the limit is reached inside the full-text table and only
        // the rows shown are read from the pages.
        Statement best(*m_reader, "SELECT rowid FROM fts WHERE fts MATCH ? "
                                  "ORDER BY bm25(fts, 8.0, 8.0, 4.0, 1.0, 0.0) LIMIT ?");
        Statement page(*m_reader, "SELECT index_name, rank, body FROM pages WHERE id = ?");
        for (PageKind kind : {wanted, PageKind::Image}) {
            if (int(matches.size()) >= limit)
                break;
            best.bind(1, QStringLiteral("kind : ") + kindToken(kind) + match)
                .bind(2, qint64(limit) - qint64(matches.size()));
            while (best.step()) {
                page.bind(1, best.integer(0));
                if (page.step())
                    matches.push_back({page.blob(0).toStdString(), kind, int(page.integer(1)),
                                       page.blob(2)});
                page.reset();
            }
            best.reset();
        }
    } catch (const SqliteError &) {
        // Busy or damaged: the captions still answer; the indexer replaces a damaged file.
    }
    return matches;
}

int IndexStore::pageCount()
{
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return 0;
    try {
        Statement count(*m_reader, "SELECT count(*) FROM pages");
        return count.step() ? int(count.integer(0)) : 0;
    } catch (const SqliteError &) {
        return 0;
    }
}

qint64 IndexStore::diskBytes() const
{
    if (m_opened == IndexOpened::InMemory)
        return 0;
    return QFileInfo(m_path).size() + QFileInfo(m_path + QStringLiteral("-wal")).size();
}

QByteArray IndexStore::compress(const QString &text)
{
    return qCompress(text.toUtf8(), 1);
}

QString IndexStore::decompress(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QString() : QString::fromUtf8(qUncompress(bytes));
}
