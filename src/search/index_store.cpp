// Opening the index file, checking that it is ours and whole, and replacing it.
#include "search/index_store_parts.h"

#include "search/cache_files.h"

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
// tables or to the folding whose words the full-text table holds (5: the pages' status-change
// time; 6: the columns by language, word forms, NFKC, the texts of snippets; 7: the texts in
// Zstandard frames), so an older file is built anew, never misread.
constexpr int ApplicationId = 0x6F72766B; // "orvk"
constexpr int LayoutVersion = 7;

} // namespace

IndexStore::IndexStore(const QString &path, const QString &collection)
    : m_path(path), m_collection(collection)
{
    openAll();
}

IndexStore::~IndexStore()
{
    // The writer last: closing, it folds the write-ahead log into the file and removes it.
    m_reader.reset();
    m_writer.reset();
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
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        throw SqliteError(SQLITE_CANTOPEN, "cannot make the cache folder");
    m_path = CacheFilePath(m_path);
    ReplaceForeignCacheFiles(m_path);
    const QFileInfo file(m_path);
    if (m_lockFd < 0) {
        // One viewer keeps a collection's index up to date; a second one only reads it.
        m_lockFd = OpenCacheLock(m_path);
        if (m_lockFd < 0)
            throw SqliteError(SQLITE_CANTOPEN, "cannot make the lock file");
        if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || !file.exists())
                throw SqliteError(SQLITE_CANTOPEN, "cannot lock the index");
            m_reader = std::make_unique<Reader>(m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
            sqlite3_busy_timeout(m_reader->db.get(), ftsBusyMs(false));
            m_opened = IndexOpened::Shared;
            return;
        }
    }
    const bool existed = file.exists();
    // The last connection to close folds the write-ahead log in and removes it: a log left
    // behind means the program ended before (or another one still reads).
    m_uncleanEnd = existed && QFileInfo::exists(m_path + QStringLiteral("-wal"));
    m_writer = std::make_unique<Writer>(m_path, writeFlags());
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
        m_opened =
            empty ? (existed ? IndexOpened::Replaced : IndexOpened::Fresh) : IndexOpened::Existing;
    }
    // WAL: readers never wait for the writer, and a commit is whole or absent after a kill.
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=NORMAL");
    // Rarer checkpoints: the writer's time goes into the index, not the disk. The log is cut
    // back after each checkpoint that completes, so it never holds much more than one shard.
    db.exec("PRAGMA wal_autocheckpoint=8192");
    db.exec(JournalSizeLimitSql);
    if (m_opened != IndexOpened::Existing)
        createSchema();
    m_writer->prepare();
    m_reader = std::make_unique<Reader>(m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->db.get(), ftsBusyMs(false));
    // Queries read the file through a mapping rather than a read call per page of it.
    m_reader->db.exec("PRAGMA mmap_size=268435456");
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
    m_opened = IndexOpened::InMemory;
    m_writer = std::make_unique<Writer>(m_memoryName, writeFlags());
    sqlite3_busy_timeout(m_writer->db.get(), ftsBusyMs(true));
    createSchema();
    m_writer->prepare();
    m_reader = std::make_unique<Reader>(m_memoryName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI |
                                                          SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->db.get(), ftsBusyMs(true));
}

int IndexStore::writeFlags() const
{
    // URIs: a shard in memory is attached by one.
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
}

const QString &IndexStore::databaseName() const
{
    return m_opened == IndexOpened::InMemory ? m_memoryName : m_path;
}

void IndexStore::createSchema()
{
    Connection &db = m_writer->db;
    db.exec("BEGIN");
    db.exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    db.exec(PagesTableSql);
    db.exec(WordsTableSql);
    db.exec(FormsTableSql);
    db.exec(FormsByWordSql);
    db.exec(TextsTableSql);
    // The full-text tables and the page numbers each holds, from first to last.
    db.exec("CREATE TABLE shards(number INTEGER PRIMARY KEY, first_id INTEGER NOT NULL, "
            "last_id INTEGER NOT NULL)");
    Statement(db, "INSERT INTO meta VALUES('collection', ?)").bind(1, m_collection).run();
    db.exec("INSERT INTO meta VALUES('left', 0)");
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
        Statement tables(m_writer->db,
                         "SELECT count(*) FROM pages, words, shards, forms, texts WHERE 0");
        tables.step();
        // Every shard listed has its full-text table.
        Statement missing(m_writer->db,
                          "SELECT count(*) FROM shards WHERE NOT EXISTS (SELECT 1 FROM "
                          "sqlite_schema WHERE type = 'table' AND name = 'fts_' || number)");
        return missing.step() && missing.integer(0) == 0;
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

bool IndexStore::intact()
{
    // Committed transactions are whole after a clean end: only a program that ended in the
    // middle (or a crash of the machine) can have left damage behind.
    if (!m_writer || !m_uncleanEnd)
        return true;
    try {
        Statement check(m_writer->db, "PRAGMA quick_check(1)");
        return check.step() && check.text(0) == QLatin1String("ok");
    } catch (const SqliteError &error) {
        if (error.damaged())
            return false;
        throw;
    }
}

qint64 IndexStore::diskBytes() const
{
    if (m_opened == IndexOpened::InMemory)
        return 0;
    return QFileInfo(m_path).size() + QFileInfo(m_path + QStringLiteral("-wal")).size();
}
