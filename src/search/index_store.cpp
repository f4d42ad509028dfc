#include "search/index_store.h"

#include "search/cache_files.h"
#include "search/full_text_terms.h"
#include "search/index_schema.h"
#include "search/index_shard.h"
#include "search/search_words.h"
#include "search/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_set>

namespace {

// Counts the full-text row of a page that goes among those left behind, then takes the page out.
constexpr const char *CountLeftSql =
    "UPDATE meta SET value = value + (SELECT count(*) FROM pages WHERE id = ? AND skipped = 0) "
    "WHERE key = 'left'";
constexpr const char *DeletePageSql = "DELETE FROM pages WHERE id = ?";

// Tells our files from any other SQLite file; the layout version goes up with any change to the
// tables or to the folding whose words the full-text table holds.
constexpr int ApplicationId = 0x6F72766B; // "orvk"
constexpr int LayoutVersion = 5;

int ftsBusyMs(bool memory)
{
    return memory ? 2000 : 200;
}

// The least text above every text that starts with start, in SQLite's order of UTF-8 text (that
// of code points): start with its last character's successor. The unit after a low surrogate
// 0xDFFF would be no successor at all, and a character before the surrogates has its successor
// past them.
QString afterEveryStartingWith(const QString &start)
{
    QList<uint> points = start.toUcs4();
    while (!points.isEmpty()) {
        uint next = points.back() + 1;
        if (next == 0xD800)
            next = 0xE000;
        if (next <= 0x10FFFF) {
            points.back() = next;
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()),
                                     points.size());
        }
        points.pop_back();
    }
    return {};
}

} // namespace

// Members after the connection go before it: statements and the tokenizer need it open.
struct IndexStore::Writer {
    explicit Writer(const QString &path, int flags) : db(path, flags) {}
    Connection db;
    std::unique_ptr<Statement> insertPage, countLeft, deletePage, deletedPage, addWord;
    // Of the words table, loaded on the first page add() puts in.
    std::unordered_set<std::string> knownWords;
    bool wordsLoaded = false;
    std::unique_ptr<FullTextTerms> terms;
    // The shard that add() puts pages into, looked up at the first add() of a transaction.
    qint64 appendShard = -1;
    std::unique_ptr<Statement> insertWords, extendShard;
    std::unique_ptr<Connection> copier; // for addShard(), until endShards()

    void prepare()
    {
        insertPage = std::make_unique<Statement>(db, InsertPageSql);
        countLeft = std::make_unique<Statement>(db, CountLeftSql);
        deletePage = std::make_unique<Statement>(db, DeletePageSql);
        addWord = std::make_unique<Statement>(db, "INSERT OR IGNORE INTO words VALUES(?)");
        deletedPage = std::make_unique<Statement>(
            db, "SELECT (SELECT value FROM meta WHERE key = 'left'), (SELECT count(*) FROM pages)");
    }
    void forgetShard()
    {
        insertWords.reset();
        extendShard.reset();
        appendShard = -1;
    }
};

struct IndexStore::Reader {
    explicit Reader(const QString &path, int flags) : db(path, flags) {}
    Connection db;
    bool rankRegistered = false;
    // Per shard, the statement that matches its rows (kept: a query asks every shard).
    std::map<qint64, std::unique_ptr<Statement>> match;
    std::unique_ptr<Statement> page, shards, starts;
    std::unique_ptr<FullTextTerms> terms;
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
    // Rarer checkpoints: the writer's time goes into the index, not the disk.
    db.exec("PRAGMA wal_autocheckpoint=8192");
    if (m_opened != IndexOpened::Existing)
        createSchema();
    m_writer->prepare();
    m_reader = std::make_unique<Reader>(m_path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    sqlite3_busy_timeout(m_reader->db.get(), ftsBusyMs(false));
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
        Statement tables(m_writer->db, "SELECT count(*) FROM pages, words, shards WHERE 0");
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

StoredPages IndexStore::storedPages()
{
    StoredPages pages;
    Statement all(m_writer->db, "SELECT file, id, size, mtime, ctime, captions FROM pages");
    while (all.step()) {
        const auto *file = static_cast<const char *>(sqlite3_column_blob(all.get(), 0));
        pages.add(std::string_view(file ? file : "", std::size_t(all.bytes(0))),
                  StoredPage{all.integer(1), all.integer(2), all.integer(3), all.integer(4),
                             all.integer(5)});
    }
    pages.seal();
    return pages;
}

qint64 IndexStore::nextPageId()
{
    // The sequence remembers the highest number ever given, also of pages gone since.
    Statement next(
        m_writer->db,
        "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'pages'), 0), "
        "coalesce((SELECT max(id) FROM pages), 0)) + 1");
    return next.step() ? next.integer(0) : 1;
}

void IndexStore::begin()
{
    m_writer->forgetShard();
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
    if (m_writer) {
        m_writer->forgetShard();
        // Words put in by the transaction are gone with it.
        m_writer->knownWords.clear();
        m_writer->wordsLoaded = false;
    }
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

void IndexStore::add(const PreparedPage &page, qint64 id)
{
    Writer &w = *m_writer;
    if (w.appendShard < 0) {
        Statement newest(w.db, "SELECT number FROM shards ORDER BY first_id DESC LIMIT 1");
        if (newest.step()) {
            w.appendShard = newest.integer(0);
        } else {
            w.appendShard = 0;
            w.db.exec(FullTextTableSql(FullTextTableName(0)).c_str());
            Statement(w.db, "INSERT INTO shards VALUES(0, ?, ?)").bind(1, id).bind(2, id).run();
        }
        w.insertWords = std::make_unique<Statement>(
            w.db, InsertWordsSql(FullTextTableName(w.appendShard)).c_str());
        w.extendShard = std::make_unique<Statement>(
            w.db, "UPDATE shards SET last_id = max(last_id, ?) WHERE number = ?");
    }
    InsertPage(*w.insertPage, *w.insertWords, page, id);
    w.extendShard->bind(1, id).bind(2, w.appendShard).run();
    if (page.skipped != PageSkip::None)
        return;
    if (!w.wordsLoaded) {
        Statement all(w.db, "SELECT word FROM words");
        while (all.step())
            w.knownWords.insert(all.blob(0).toStdString());
        w.wordsLoaded = true;
        w.terms = std::make_unique<FullTextTerms>(w.db.get());
    }
    std::string term;
    for (const QString *words : {&page.wordsCZ, &page.wordsEN, &page.wordsTitle, &page.wordsBody})
        w.terms->forEach(words->toUtf8(), [&](std::string_view made) {
            term.assign(made);
            if (w.knownWords.insert(term).second)
                w.addWord->bind(1, QByteArray::fromStdString(term)).run();
        });
}

void IndexStore::addShard(const ShardBuilder &shard, const std::vector<qint64> &replaced)
{
    Writer &w = *m_writer;
    if (!w.copier) {
        // A connection of its own, which only ever writes the new tables' rows as they are and
        // never reads them through FTS5 (which keeps what it read of a table in memory, and
        // would not see rows written under it).
        w.copier = std::make_unique<Connection>(databaseName(), writeFlags());
        Connection &copier = *w.copier;
        sqlite3_busy_timeout(copier.get(), ftsBusyMs(m_opened == IndexOpened::InMemory));
        // A library built to keep SQL away from FTS5's own tables would refuse the copy.
        sqlite3_db_config(copier.get(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        copier.exec("PRAGMA wal_autocheckpoint=8192");
    }
    Connection &copier = *w.copier;
    Statement(copier, "ATTACH ? AS shard").bind(1, shard.uri()).run();
    try {
        copier.exec("BEGIN IMMEDIATE");
        {
            Statement countLeft(copier, CountLeftSql);
            Statement deletePage(copier, DeletePageSql);
            for (qint64 id : replaced) {
                countLeft.bind(1, id).run();
                deletePage.bind(1, id).run();
            }
        }
        Statement next(copier, "SELECT coalesce(max(number), -1) + 1 FROM main.shards");
        next.step();
        const qint64 number = next.integer(0);
        const std::string name = "main." + FullTextTableName(number);
        copier.exec(FullTextTableSql(name).c_str());
        // The shard was made by this same library with the same definition; its layout
        // version says so once more before its rows are taken as they are.
        Statement versions(copier, ("SELECT (SELECT v FROM " + name +
                                    "_config WHERE k = 'version') IS "
                                    "(SELECT v FROM shard.fts_config WHERE k = 'version')")
                                       .c_str());
        if (!versions.step() || versions.integer(0) != 1)
            throw SqliteError(SQLITE_MISMATCH, "a shard of another layout");
        for (const char *table : FullTextShadowTables) {
            const std::string target = name + "_" + table;
            copier.exec(("DELETE FROM " + target).c_str());
            copier.exec(("INSERT INTO " + target + " SELECT * FROM shard.fts_" + table).c_str());
        }
        copier.exec("INSERT INTO main.pages SELECT * FROM shard.pages");
        copier.exec("INSERT OR IGNORE INTO main.words SELECT word FROM shard.words");
        Statement(copier, "INSERT INTO main.shards VALUES(?, ?, ?)")
            .bind(1, number)
            .bind(2, shard.firstId())
            .bind(3, shard.lastId())
            .run();
        copier.exec("COMMIT");
    } catch (...) {
        sqlite3_exec(copier.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_exec(copier.get(), "DETACH shard", nullptr, nullptr, nullptr);
        throw;
    }
    copier.exec("DETACH shard");
}

void IndexStore::endShards()
{
    if (m_writer)
        m_writer->copier.reset();
}

namespace {

constexpr double ColumnWeights[] = {8.0, 8.0, 4.0, 1.0}; // the captions, title, body

// The rank of a row: per query word the weight of the best column it occurs in, summed; among
// equals the shorter page first. Lower is better, as with bm25. bm25 itself first counts, for
// every word, all the rows that hold it, which alone takes tens of milliseconds with a common
// word in a large collection; the column weights are what matter here.
// The argument after the table: how many phrases of the expression belong to each query word.
constexpr const char *PhraseCountsType = "orvik-phrase-counts";

void rankRow(const Fts5ExtensionApi *api, Fts5Context *fts, sqlite3_context *context, int count,
             sqlite3_value **values)
{
    const auto *counts = count == 1 ? static_cast<const std::vector<int> *>(
                                          sqlite3_value_pointer(values[0], PhraseCountsType))
                                    : nullptr;
    if (!counts) {
        sqlite3_result_error(context, "orvik_rank: no phrase counts", -1);
        return;
    }
    double score = 0;
    int phrase = 0;
    for (const int phrases : *counts) {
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
    if (fts5_api *api = Fts5Api(db))
        api->xCreateFunction(api, "orvik_rank", nullptr, rankRow, nullptr);
}

// A read transaction: every shard and page a query reads belongs to the same state of the file.
class ReadTransaction {
  public:
    explicit ReadTransaction(Connection &db) : m_db(db) { db.exec("BEGIN"); }
    ~ReadTransaction() { sqlite3_exec(m_db.get(), "COMMIT", nullptr, nullptr, nullptr); }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

  private:
    Connection &m_db;
};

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
    Reader &r = *m_reader;
    try {
        if (!r.rankRegistered) {
            registerRank(r.db.get());
            r.rankRegistered = true;
        }
        if (!r.terms)
            r.terms = std::make_unique<FullTextTerms>(r.db.get());
        if (!r.starts) {
            r.starts = std::make_unique<Statement>(
                r.db, "SELECT word FROM words WHERE word >= ? AND word < ? LIMIT 33");
            r.shards =
                std::make_unique<Statement>(r.db, "SELECT number FROM shards ORDER BY first_id");
            r.page = std::make_unique<Statement>(
                r.db, "SELECT file, index_name, kind, rank FROM pages WHERE id = ?");
        }
        const ReadTransaction transaction(r.db);
        // A single letter is matched whole (as a start it would match nearly every page); two and
        // three letters as a start; a longer start as the words it starts, named one by one,
        // which the full-text table reads as it goes instead of gathering every list first (the
        // words table lists terms as the tokenizer makes them). A start of very many words falls
        // back to a plain prefix. A word that no listed word starts with ends the query at once,
        // before every shard is asked.
        QString expression;
        std::vector<int> counts;
        for (const QString &word : words) {
            QStringList phrases;
            // The words that start so, from the words table: none, and no page can match.
            const QString start = r.terms->term(word);
            const QString after = afterEveryStartingWith(start);
            QStringList starting;
            r.starts->bind(1, start).bind(2, after);
            while (r.starts->step())
                starting.append(r.starts->text(0));
            r.starts->reset();
            if (starting.isEmpty() || (word.size() == 1 && starting.front() != start))
                return matches;
            if (word.size() == 1) {
                phrases.append(QStringLiteral("\"%1\"").arg(word));
            } else if (word.size() <= 3 || starting.size() > 32) {
                phrases.append(QStringLiteral("\"%1\"*").arg(word));
            } else {
                for (const QString &whole : starting)
                    phrases.append(QStringLiteral("\"%1\"").arg(whole));
            }
            expression += QStringLiteral("%1{caption_cz caption_en title body} : (%2)")
                              .arg(expression.isEmpty() ? QString() : QStringLiteral(" AND "),
                                   phrases.join(QStringLiteral(" OR ")));
            counts.push_back(int(phrases.size()));
        }
        const QByteArray match = expression.toUtf8();
        // Ranking covers the first RankedPages matching rows by page number: more only match a
        // query too short to tell them apart. The shards hold runs of numbers that do not
        // overlap, so they are asked in the order of their numbers until enough rows came.
        std::vector<qint64> shards;
        while (r.shards->step())
            shards.push_back(r.shards->integer(0));
        r.shards->reset();
        struct Scored {
            double score; // lower is better
            qint64 id;
            PageMatch match;
        };
        std::vector<Scored> scored;
        int count = 0;
        for (const qint64 shard : shards) {
            std::unique_ptr<Statement> &best = r.match[shard];
            if (!best) {
                const std::string table = FullTextTableName(shard);
                best = std::make_unique<Statement>(r.db, ("SELECT rowid, orvik_rank(" + table +
                                                          ", ?) FROM " + table + " WHERE " + table +
                                                          " MATCH ? LIMIT ?")
                                                             .c_str());
            }
            best->bindPointer(1, &counts, PhraseCountsType)
                .bind(2, match)
                .bind(3, qint64(RankedPages) + 1 - count);
            while (count <= RankedPages && best->step()) {
                if (++count > RankedPages)
                    break;
                Statement &page = *r.page;
                page.bind(1, best->integer(0));
                // A row of a page that went has no page.
                if (page.step()) {
                    const auto kind = static_cast<PageKind>(page.integer(2));
                    if (kind == wanted || kind == PageKind::Image)
                        scored.push_back({best->real(1),
                                          best->integer(0),
                                          {page.blob(0).toStdString(), page.blob(1).toStdString(),
                                           kind, int(page.integer(3))}});
                }
                page.reset();
            }
            best->reset();
            if (count > RankedPages)
                break;
        }
        if (unranked)
            *unranked = count > RankedPages;
        // The kinds are told apart by the pages, and ordered here; equals by page number.
        const auto before = [](const Scored &a, const Scored &b) {
            const bool aImage = a.match.kind == PageKind::Image;
            const bool bImage = b.match.kind == PageKind::Image;
            if (aImage != bImage)
                return bImage;
            return a.score != b.score ? a.score < b.score : a.id < b.id;
        };
        const std::size_t keep = std::min(scored.size(), std::size_t(limit));
        std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(keep), scored.end(),
                          before);
        for (std::size_t i = 0; i < keep; ++i)
            matches.push_back(std::move(scored[i].match));
    } catch (const SqliteError &) {
        // Busy or damaged: the captions still answer; the indexer replaces a damaged file.
        if (unranked)
            *unranked = false;
        matches.clear();
    }
    return matches;
}

int IndexStore::pageCount()
{
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return 0;
    try {
        Statement count(m_reader->db, "SELECT count(*) FROM pages");
        return count.step() ? int(count.integer(0)) : 0;
    } catch (const SqliteError &) {
        return 0;
    }
}

int IndexStore::shardCount() const
{
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return 0;
    try {
        Statement count(m_reader->db, "SELECT count(*) FROM shards");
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
