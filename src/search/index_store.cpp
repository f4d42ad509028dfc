#include "search/index_store.h"

#include "search/search_words.h"
#include "search/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringTokenizer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Tells our files from any other SQLite file; the layout version goes up with any change to the
// tables or to the folding whose words the full-text table holds.
constexpr int ApplicationId = 0x6F72766B; // "orvk"
constexpr int LayoutVersion = 2;

int ftsBusyMs(bool memory)
{
    return memory ? 2000 : 200;
}

} // namespace

struct IndexStore::Writer {
    explicit Writer(const QString &path, int flags) : db(path, flags) {}
    Connection db;
    std::unique_ptr<Statement> insertPage, insertWords, countLeft, deletePage, deletedPage, addWord;
    QSet<QString> knownWords; // of the words table, loaded on the first page added
    bool wordsLoaded = false;
    void prepare()
    {
        insertPage = std::make_unique<Statement>(
            db, "INSERT INTO pages(file, index_name, kind, rank, size, mtime, skipped, captions) "
                "VALUES(?,?,?,?,?,?,?,?)");
        insertWords = std::make_unique<Statement>(
            db, "INSERT INTO fts(rowid, caption_cz, caption_en, title, body) VALUES(?,?,?,?,?)");
        countLeft = std::make_unique<Statement>(
            db, "UPDATE meta SET value = value + (SELECT count(*) FROM pages WHERE id = ? AND "
                "skipped = 0) WHERE key = 'left'");
        deletePage = std::make_unique<Statement>(db, "DELETE FROM pages WHERE id = ?");
        addWord = std::make_unique<Statement>(db, "INSERT OR IGNORE INTO words VALUES(?)");
        deletedPage = std::make_unique<Statement>(
            db, "SELECT (SELECT value FROM meta WHERE key = 'left'), (SELECT count(*) FROM pages)");
    }
};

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
            m_rankRegistered = false;
            m_reader =
                std::make_unique<Connection>(m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
            sqlite3_busy_timeout(m_reader->get(), ftsBusyMs(false));
            m_opened = IndexOpened::Shared;
            return;
        }
    }
    const bool existed = file.exists();
    m_writer = std::make_unique<Writer>(m_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                    SQLITE_OPEN_NOMUTEX);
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
    // A large cache and rarer checkpoints: the writer's time goes into the index, not the disk.
    db.exec("PRAGMA cache_size=-65536");
    db.exec("PRAGMA wal_autocheckpoint=8192");
    if (m_opened != IndexOpened::Existing)
        createSchema();
    m_writer->prepare();
    m_rankRegistered = false;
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
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    m_writer = std::make_unique<Writer>(m_memoryName, flags);
    sqlite3_busy_timeout(m_writer->db.get(), ftsBusyMs(true));
    createSchema();
    m_writer->prepare();
    m_rankRegistered = false;
    m_reader = std::make_unique<Connection>(m_memoryName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI |
                                                              SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->get(), ftsBusyMs(true));
    m_opened = IndexOpened::InMemory;
}

void IndexStore::createSchema()
{
    Connection &db = m_writer->db;
    db.exec("BEGIN");
    db.exec("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    // AUTOINCREMENT: the number of a page that went is never given to another.
    db.exec("CREATE TABLE pages(id INTEGER PRIMARY KEY AUTOINCREMENT, file TEXT NOT NULL UNIQUE, "
            "index_name TEXT NOT NULL, kind INTEGER NOT NULL, rank INTEGER NOT NULL, "
            "size INTEGER NOT NULL, mtime INTEGER NOT NULL, skipped INTEGER NOT NULL, "
            "captions INTEGER NOT NULL)");
    // Positions are never asked for (no phrases), so the columns alone are kept: a smaller index.
    // Starts of two and three letters have lists of their own: a short prefix then reads one
    // list instead of merging those of every word it starts.
    db.exec("CREATE VIRTUAL TABLE fts USING fts5(caption_cz, caption_en, title, body, "
            "content='', detail=column, prefix='2 3', "
            "tokenize='unicode61 remove_diacritics 2')");
    // Every word the full-text table holds, for a query to name the words a long prefix starts.
    db.exec("CREATE TABLE words(word TEXT PRIMARY KEY) WITHOUT ROWID");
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

bool IndexStore::intact()
{
    if (!m_writer)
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

std::unordered_map<std::string, StoredPage> IndexStore::storedPages()
{
    std::unordered_map<std::string, StoredPage> pages;
    Statement all(m_writer->db, "SELECT file, id, size, mtime, captions FROM pages");
    while (all.step())
        pages.emplace(all.blob(0).toStdString(),
                      StoredPage{all.integer(1), all.integer(2), all.integer(3), all.integer(4)});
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
    m_writer->countLeft->bind(1, id).run();
    m_writer->deletePage->bind(1, id).run();
}

bool IndexStore::worn()
{
    Statement &count = *m_writer->deletedPage;
    const bool worn =
        count.step() && count.integer(0) > std::max<qint64>(1000, count.integer(1) / 3);
    count.reset();
    return worn;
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
        .bind(8, CaptionsHash(page.captionCZ, page.captionEN))
        .run();
    if (page.skipped != PageSkip::None)
        return;
    Writer &w = *m_writer;
    if (!w.wordsLoaded) {
        Statement all(w.db, "SELECT word FROM words");
        while (all.step())
            w.knownWords.insert(all.text(0));
        w.wordsLoaded = true;
    }
    const qint64 row = sqlite3_last_insert_rowid(w.db.get());
    for (const QString *words : {&page.wordsCZ, &page.wordsEN, &page.wordsTitle, &page.wordsBody})
        for (QStringView word : QStringTokenizer(*words, QLatin1Char(' '), Qt::SkipEmptyParts))
            if (!w.knownWords.contains(word.toString())) {
                w.knownWords.insert(word.toString());
                w.addWord->bind(1, word.toString()).run();
            }
    m_writer->insertWords->bind(1, row)
        .bind(2, page.wordsCZ)
        .bind(3, page.wordsEN)
        .bind(4, page.wordsTitle)
        .bind(5, page.wordsBody)
        .run();
}

void IndexStore::setBulk(bool bulk)
{
    Connection &db = m_writer->db;
    if (bulk) {
        db.exec("INSERT INTO fts(fts, rank) VALUES('automerge', 0)");
        return;
    }
    db.exec("INSERT INTO fts(fts) VALUES('optimize')");
    db.exec("INSERT INTO fts(fts, rank) VALUES('automerge', 4)");
    if (m_opened != IndexOpened::InMemory)
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
}

namespace {

constexpr double ColumnWeights[] = {8.0, 8.0, 4.0, 1.0}; // the captions, title, body

// The rank of a row: per query word the weight of the best column it occurs in, summed; among
// equals the shorter page first. Lower is better, as with bm25. bm25 itself first counts, for
// every word, all the rows that hold it, which alone takes tens of milliseconds with a common
// word in a large collection; the column weights are what matter here.
// Arguments after the table: how many phrases of the expression belong to each query word.
void rankRow(const Fts5ExtensionApi *api, Fts5Context *fts, sqlite3_context *context, int count,
             sqlite3_value **values)
{
    double score = 0;
    int phrase = 0;
    for (int w = 0; w < count; ++w) {
        const int phrases = sqlite3_value_int(values[w]);
        double best = 0;
        for (int p = phrase; p < phrase + phrases; ++p) {
            Fts5PhraseIter iter;
            int column = -1;
            if (api->xPhraseFirstColumn(fts, p, &iter, &column) != SQLITE_OK)
                continue;
            for (; column >= 0; api->xPhraseNextColumn(fts, &iter, &column))
                if (column < int(std::size(ColumnWeights)))
                    best = std::max(best, ColumnWeights[column]);
        }
        score += best;
        phrase += phrases;
    }
    int bodyTokens = 0;
    api->xColumnSize(fts, 3, &bodyTokens);
    sqlite3_result_double(context, -score + std::min(bodyTokens, 100000) / 1e6);
}

void registerRank(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return;
    sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (api)
        api->xCreateFunction(api, "orvik_rank", nullptr, rankRow, nullptr);
}

} // namespace

std::vector<PageMatch> IndexStore::query(const QStringList &words, PageKind wanted, int limit,
                                         bool *unranked)
{
    std::vector<PageMatch> matches;
    if (unranked)
        *unranked = false;
    if (words.isEmpty() || limit <= 0)
        return matches;
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return matches;
    try {
        if (!m_rankRegistered) {
            registerRank(m_reader->get());
            m_rankRegistered = true;
        }
        // A single letter is matched whole (as a start it would match nearly every page); two and
        // three letters as a start, from their own lists; a longer start as the words it starts,
        // named one by one, which the full-text table reads as it goes instead of gathering every
        // list first. A start of very many words falls back to a plain prefix.
        Statement starts(*m_reader, "SELECT word FROM words WHERE word >= ? AND word < ? LIMIT 33");
        QString expression;
        QString counts;
        for (const QString &word : words) {
            QStringList phrases;
            if (word.size() == 1) {
                phrases.append(QStringLiteral("\"%1\"").arg(word));
            } else if (word.size() <= 3) {
                phrases.append(QStringLiteral("\"%1\"*").arg(word));
            } else {
                QString after = word;
                after.back() = QChar(after.back().unicode() + 1);
                starts.bind(1, word).bind(2, after);
                while (starts.step())
                    phrases.append(QStringLiteral("\"%1\"").arg(starts.text(0)));
                starts.reset();
                if (phrases.size() > 32)
                    phrases = {QStringLiteral("\"%1\"*").arg(word)};
                if (phrases.isEmpty())
                    return matches; // no page holds a word that starts so
            }
            expression += QStringLiteral("%1{caption_cz caption_en title body} : (%2)")
                              .arg(expression.isEmpty() ? QString() : QStringLiteral(" AND "),
                                   phrases.join(QStringLiteral(" OR ")));
            counts += QStringLiteral(", %1").arg(phrases.size());
        }
        // Ranking covers the first RankedPages matching rows in the tree's order (the full-text
        // table stops there): more only match a query too short to tell them apart. The kinds
        // are told apart by the pages, and ordered here.
        const QByteArray sql = QStringLiteral("SELECT rowid, orvik_rank(fts%1) FROM fts "
                                              "WHERE fts MATCH ? LIMIT ?")
                                   .arg(counts)
                                   .toUtf8();
        Statement best(*m_reader, sql.constData());
        Statement page(*m_reader, "SELECT file, index_name, kind, rank FROM pages WHERE id = ?");
        best.bind(1, expression).bind(2, qint64(RankedPages) + 1);
        struct Scored {
            double score; // lower is better
            PageMatch match;
        };
        std::vector<Scored> scored;
        int count = 0;
        while (best.step()) {
            if (++count > RankedPages) {
                if (unranked)
                    *unranked = true;
                break;
            }
            page.bind(1, best.integer(0));
            // A row of a page that went has no page.
            if (page.step()) {
                const auto kind = static_cast<PageKind>(page.integer(2));
                if (kind == wanted || kind == PageKind::Image)
                    scored.push_back({best.real(1),
                                      {page.blob(0).toStdString(), page.blob(1).toStdString(), kind,
                                       int(page.integer(3))}});
            }
            page.reset();
        }
        const auto before = [](const Scored &a, const Scored &b) {
            const bool aImage = a.match.kind == PageKind::Image;
            const bool bImage = b.match.kind == PageKind::Image;
            return aImage != bImage ? bImage : a.score < b.score;
        };
        const std::size_t keep = std::min(scored.size(), std::size_t(limit));
        std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(keep), scored.end(),
                          before);
        for (std::size_t i = 0; i < keep; ++i)
            matches.push_back(std::move(scored[i].match));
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

qint64 CaptionsHash(const QString &captionCZ, const QString &captionEN)
{
    // FNV-1a over both captions: qHash is seeded anew in every run.
    std::uint64_t hash = 14695981039346656037ull;
    for (const QString *caption : {&captionCZ, &captionEN}) {
        for (QChar c : *caption)
            hash = (hash ^ c.unicode()) * 1099511628211ull;
        hash = (hash ^ 0xFFFF) * 1099511628211ull; // between the two
    }
    return qint64(hash);
}
