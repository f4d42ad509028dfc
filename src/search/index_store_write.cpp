// Writing the index: pages one by one within a transaction, or finished shards whole.
#include "search/index_store_parts.h"

#include "search/index_shard.h"

#include <algorithm>
#include <cstdint>

StoredPages IndexStore::storedPages(const std::atomic<bool> *cancel)
{
    StoredPages pages;
    Statement all(m_writer->db, "SELECT file, id, size, mtime, ctime, captions FROM pages");
    for (std::size_t row = 1; all.step(); ++row) {
        if (row % 65536 == 0 && cancel && *cancel)
            break; // the program is ending: the caller sees it cancelled
        const auto *file = static_cast<const char *>(sqlite3_column_blob(all.get(), 0));
        pages.add(std::string_view(file ? file : "", std::size_t(all.bytes(0))),
                  StoredPage{all.integer(1), all.integer(2), all.integer(3), all.integer(4),
                             all.integer(5)});
    }
    pages.seal();
    return pages;
}

QString IndexStore::seenState()
{
    Statement seen(m_writer->db, "SELECT value FROM meta WHERE key = 'seen'");
    return seen.step() ? seen.text(0) : QString();
}

void IndexStore::keepSeenState(const QString &state)
{
    Statement(m_writer->db, "INSERT OR REPLACE INTO meta VALUES('seen', ?)").bind(1, state).run();
}

void IndexStore::forgetSeenState()
{
    m_writer->db.exec("DELETE FROM meta WHERE key = 'seen'");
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
    Writer &w = *m_writer;
    for (const auto &[word, pages] : w.wordPages)
        w.countWord->bind(1, QByteArray::fromStdString(word)).bind(2, pages).run();
    w.wordPages.clear();
    w.db.exec("COMMIT");
}

void IndexStore::rollback() noexcept
{
    if (m_writer && !sqlite3_get_autocommit(m_writer->db.get()))
        sqlite3_exec(m_writer->db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    if (m_writer) {
        m_writer->forgetShard();
        // Words and forms put in by the transaction are gone with it.
        m_writer->wordPages.clear();
        m_writer->knownForms = {};
    }
}

void IndexStore::remove(qint64 id)
{
    m_writer->countLeft->bind(1, id).run();
    m_writer->deletePage->bind(1, id).run();
    m_writer->deleteText->bind(1, id).run();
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
    InsertPage({*w.insertPage, *w.insertWords, *w.insertText, *w.insertForm}, page, id);
    w.extendShard->bind(1, id).bind(2, w.appendShard).run();
    if (page.skipped != PageSkip::None)
        return;
    if (!w.wordsLoaded) {
        w.wordsLoaded = true;
        w.terms = std::make_unique<FullTextTerms>(w.db.get());
    }
    InsertForms(*w.insertForm, page, w.knownForms);
    // Each word counts once for the page, in whichever columns it stands.
    std::unordered_set<std::string> onPage;
    for (const QString *words :
         {&page.wordsCZ, &page.wordsEN, &page.wordsTitle, &page.wordsBody, &page.wordsLinks})
        w.terms->forEach(words->toUtf8(), [&](std::string_view made) {
            if (onPage.emplace(made).second)
                ++w.wordPages[std::string(made)];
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
        copier.exec(JournalSizeLimitSql);
    }
    Connection &copier = *w.copier;
    Statement(copier, "ATTACH ? AS shard").bind(1, shard.uri()).run();
    try {
        copier.exec("BEGIN IMMEDIATE");
        {
            Statement countLeft(copier, CountLeftSql);
            Statement deletePage(copier, DeletePageSql);
            Statement deleteText(copier, DeleteTextSql);
            for (qint64 id : replaced) {
                countLeft.bind(1, id).run();
                deletePage.bind(1, id).run();
                deleteText.bind(1, id).run();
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
        copier.exec("INSERT INTO main.words SELECT word, pages FROM shard.words WHERE true "
                    "ON CONFLICT(word) DO UPDATE SET pages = pages + excluded.pages");
        copier.exec("INSERT OR IGNORE INTO main.forms SELECT * FROM shard.forms");
        copier.exec("INSERT INTO main.texts SELECT * FROM shard.texts");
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
    // A shard is tens of megabytes in the log; folded in now, while no query holds an old state
    // of the file, the log starts again from its beginning instead of growing with the build.
    checkpoint(copier);
}

void IndexStore::checkpoint(Connection &db)
{
    if (m_opened == IndexOpened::InMemory)
        return;
    // TRUNCATE waits (by the busy timeout) for queries to end; a busy answer leaves the log for
    // the next shard's checkpoint.
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void IndexStore::endShards()
{
    if (m_writer)
        m_writer->copier.reset();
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
