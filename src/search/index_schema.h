#pragma once
// The tables of the page index, in one place: the index file makes them, and so do the private
// databases in which a large build makes its shards, which the file then takes over row for row.
//
// The full-text index is split into shards: full-text tables ("fts_<n>") each holding the pages
// of one run of page numbers, listed in the table "shards" with the first and last number they
// hold. FTS5 puts rows into only one table of a file at a time, but shards can be made at the same
// time in databases of their own; the file then takes each as a copy of the few tables in which
// FTS5 keeps it.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

class Statement;
struct PreparedPage;

// The tokenizer of the full-text tables and its options: letter case and diacritics go (the words
// come folded already; this folds a few letters more, such as "ø").
inline constexpr const char *FullTextTokenizer[] = {"unicode61", "remove_diacritics", "2"};

// The full-text table name: contentless (snippets come from the texts table, which keeps only
// what they need), positions not kept (no phrases are asked for), folded words given. A page's
// words go into the columns of its kind: a description page into those of its language (with
// its topic's caption in that language only), an image page into both captions and its own
// title and body; so a query of one language never matches the other language's pages or
// captions (FullTextColumns).
std::string FullTextTableSql(const std::string &name);
enum FullTextColumn {
    ColumnCaptionCZ,
    ColumnCaptionEN,
    ColumnTitleCZ,
    ColumnBodyCZ,
    ColumnTitleEN,
    ColumnBodyEN,
    ColumnTitleImage,
    ColumnBodyImage,
    ColumnLinksCZ, // the text of a page's link lists (page_text.h), weighed below its own text
    ColumnLinksEN,
    ColumnLinksImage,
    FullTextColumnCount
};
// The column filter of a query in language (0 Czech, else English): "{caption_cz title_cz ...}".
std::string FullTextColumns(int language);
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
// Every word the full-text tables hold, for a query to name the words a long prefix starts, with
// the number of pages that hold it (rarer words weigh more in the ranking; a page that went is
// not taken off, the count is a weight, not a fact).
inline constexpr const char *WordsTableSql =
    "CREATE TABLE words(word TEXT PRIMARY KEY, pages INTEGER NOT NULL) WITHOUT ROWID";
// The other forms of the words: per language (0 Czech, 1 English) each word of the collection
// with each of its stems (word_stems.h) that differs from the word, so that a query word finds
// every word of the collection that shares a stem with it.
inline constexpr const char *FormsTableSql =
    "CREATE TABLE forms(language INTEGER NOT NULL, stem TEXT NOT NULL, word TEXT NOT NULL, "
    "PRIMARY KEY(language, stem, word)) WITHOUT ROWID";
inline constexpr const char *FormsByWordSql = "CREATE INDEX forms_by_word ON forms(language, word)";
inline constexpr const char *InsertFormSql = "INSERT OR IGNORE INTO forms VALUES(?,?,?)";
// The start of each page's text as snippets show it (snippet_text.h): a query never reads a
// page again.
inline constexpr const char *TextsTableSql =
    "CREATE TABLE texts(id INTEGER PRIMARY KEY, body BLOB NOT NULL)";
inline constexpr const char *InsertTextSql = "INSERT INTO texts VALUES(?,?)";
// Characters of a page's text that snippets look at and the texts table keeps.
inline constexpr qsizetype SnippetTextChars = 16384;

// Puts page into the pages table under the number id, and its words, unless it was skipped, into
// the full-text table that insertWords writes (InsertWordsSql), its text into the texts table
// and its words' forms into the forms table. insertPage: InsertPageSql.
inline constexpr const char *InsertPageSql =
    "INSERT INTO pages(id, file, index_name, kind, rank, size, mtime, ctime, skipped, captions) "
    "VALUES(?,?,?,?,?,?,?,?,?,?)";
std::string InsertWordsSql(const std::string &table);
struct PageStatements {
    Statement &page, &words, &text, &form;
};
void InsertPage(const PageStatements &insert, const PreparedPage &page, long long id);
// The words whose forms this writer put in, per language: a word's stems are the same on every
// page, so each word's go in once. Looked up by a view of the page's words, without a copy.
struct KnownForms {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const
        {
            std::size_t hash = 14695981039346656037ull;
            for (const char16_t unit : word)
                hash = (hash ^ unit) * 1099511628211ull;
            return hash;
        }
    };
    using Words = std::unordered_set<std::u16string, Hash, std::equal_to<>>;
    Words words[2];
};
void InsertForms(Statement &insertForm, const PreparedPage &page, KnownForms &known);
