#pragma once
// The index's own parts, shared by the files that open, write and query it (index_store*.cpp):
// its two connections with what each keeps prepared, and the SQL both writing paths run.

#include "search/full_text_terms.h"
#include "search/index_schema.h"
#include "search/index_store.h"
#include "search/sqlite_handle.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>

// Counts the full-text row of a page that goes among those left behind, then takes the page out.
inline constexpr const char *CountLeftSql =
    "UPDATE meta SET value = value + (SELECT count(*) FROM pages WHERE id = ? AND skipped = 0) "
    "WHERE key = 'left'";
inline constexpr const char *DeletePageSql = "DELETE FROM pages WHERE id = ?";

inline int ftsBusyMs(bool memory)
{
    return memory ? 2000 : 200;
}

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
