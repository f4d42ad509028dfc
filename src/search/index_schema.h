#pragma once
// The tables of the page index, in one place: the index file makes them, and so do the private
// databases in which a large build makes its shards, which the file then takes over row for row.
//
// The full-text index is split into shards: full-text tables ("fts_<n>") each holding the pages
// of one run of page numbers, listed in the table "shards" with the first and last number they
// hold. FTS5 puts rows into only one table of a file at a time, but shards can be made at the same
// time in databases of their own; the file then takes each as a copy of the few tables in which
// FTS5 keeps it.

#include <string>

class Statement;
struct PreparedPage;

// The tokenizer of the full-text tables and its options: letter case and diacritics go (the words
// come folded already; this folds a few letters more, such as "ø").
inline constexpr const char *FullTextTokenizer[] = {"unicode61", "remove_diacritics", "2"};

// The full-text table name: contentless (no copy of the text, which keeps the index well below
// the size of the text), positions not kept (no phrases are asked for), folded words given.
std::string FullTextTableSql(const std::string &name);
std::string FullTextTableName(long long shard);

// The tables in which FTS5 keeps a full-text table ("<name>_data"...): a copy of every row of each
// is a copy of the table.
inline constexpr const char *FullTextShadowTables[] = {"data", "idx", "docsize", "config"};

// The pages the index holds, with their size and times as read. AUTOINCREMENT: the number of a
// page that went is never given to another.
inline constexpr const char *PagesTableSql =
    "CREATE TABLE pages(id INTEGER PRIMARY KEY AUTOINCREMENT, file TEXT NOT NULL, "
    "index_name TEXT NOT NULL, kind INTEGER NOT NULL, rank INTEGER NOT NULL, "
    "size INTEGER NOT NULL, mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, "
    "skipped INTEGER NOT NULL, captions INTEGER NOT NULL)";
// Every word the full-text tables hold, for a query to name the words a long prefix starts.
inline constexpr const char *WordsTableSql =
    "CREATE TABLE words(word TEXT PRIMARY KEY) WITHOUT ROWID";

// Puts page into the pages table under the number id, and its words, unless it was skipped, into
// the full-text table that insertWords writes (INSERT INTO <table>(rowid, caption_cz, caption_en,
// title, body) VALUES(?,?,?,?,?)). insertPage: InsertPageSql.
inline constexpr const char *InsertPageSql =
    "INSERT INTO pages(id, file, index_name, kind, rank, size, mtime, ctime, skipped, captions) "
    "VALUES(?,?,?,?,?,?,?,?,?,?)";
std::string InsertWordsSql(const std::string &table);
void InsertPage(Statement &insertPage, Statement &insertWords, const PreparedPage &page,
                long long id);
