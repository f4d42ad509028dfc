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
#include <unordered_map>
#include <unordered_set>

// Counts the full-text row of a page that goes among those left behind, then takes the page out.
inline constexpr const char *CountLeftSql =
    "UPDATE meta SET value = value + (SELECT count(*) FROM pages WHERE id = ? AND skipped = 0) "
    "WHERE key = 'left'";
inline constexpr const char *DeletePageSql = "DELETE FROM pages WHERE id = ?";
inline constexpr const char *DeleteTextSql = "DELETE FROM texts WHERE id = ?";
// The pages a word is on, counted up as pages come in.
inline constexpr const char *CountWordSql =
    "INSERT INTO words VALUES(?, ?) ON CONFLICT(word) DO UPDATE SET pages = pages + excluded.pages";

// The write-ahead log is cut back to this after a checkpoint, so the disk holds little more than
// the index itself.
inline constexpr const char *JournalSizeLimitSql = "PRAGMA journal_size_limit=16777216";

inline int ftsBusyMs(bool memory)
{
    return memory ? 2000 : 200;
}

// Members after the connection go before it: statements and the tokenizer need it open.
struct IndexStore::Writer {
    explicit Writer(const QString &path, int flags) : db(path, flags) {}
    Connection db;
    std::unique_ptr<Statement> insertPage, countLeft, deletePage, deleteText, deletedPage,
        countWord, insertText, insertForm;
    // Pages per word put in by the transaction, written at its commit.
    std::unordered_map<std::string, qint64> wordPages;
    KnownForms knownForms;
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
        deleteText = std::make_unique<Statement>(db, DeleteTextSql);
        countWord = std::make_unique<Statement>(db, CountWordSql);
        insertText = std::make_unique<Statement>(db, InsertTextSql);
        insertForm = std::make_unique<Statement>(db, InsertFormSql);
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
    std::unique_ptr<Statement> page, shards, starts, text, stemsOf, formsOf, wordPages, allPages;
    std::unique_ptr<FullTextTerms> terms;
};
