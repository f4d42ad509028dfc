#include "search/index_shard.h"

#include "search/index_schema.h"
#include "search/index_store.h"
#include "search/sqlite_handle.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace {

// FTS5 keeps the words of pages put in within memory up to this many bytes of lists before it
// writes them out as a segment: a shard fits, so it comes out as one segment, which is what
// queries read fastest, without merging segments afterwards.
constexpr int ShardHashBytes = 256 << 20;
constexpr int DefaultHashBytes = 1 << 20; // FTS5's own, for the table once it is in the file

} // namespace

ShardBuilder::ShardBuilder()
{
    static std::atomic<int> counter{0};
    // A named database in memory ("/..." with the memdb file system), which a connection of this
    // process can attach; nothing outside the process sees it.
    m_uri = QStringLiteral("file:/orvik-shard-%1-%2?vfs=memdb")
                .arg(::getpid())
                .arg(counter.fetch_add(1));
    m_db = std::make_unique<Connection>(m_uri, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                                   SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
    // A shard that fails is thrown away whole: no journal to undo a statement with.
    m_db->exec("PRAGMA journal_mode=OFF");
    m_db->exec(PagesTableSql);
    m_db->exec(WordsTableSql);
    m_db->exec(FormsTableSql);
    m_db->exec(TextsTableSql);
    m_db->exec(FullTextTableSql("fts").c_str());
    m_db->exec(
        ("INSERT INTO fts(fts, rank) VALUES('hashsize', " + std::to_string(ShardHashBytes) + ")")
            .c_str());
    m_db->exec("BEGIN");
    m_insertPage = std::make_unique<Statement>(*m_db, InsertPageSql);
    m_insertWords = std::make_unique<Statement>(*m_db, InsertWordsSql("fts").c_str());
    m_insertText = std::make_unique<Statement>(*m_db, InsertTextSql);
    m_insertForm = std::make_unique<Statement>(*m_db, InsertFormSql);
}

ShardBuilder::~ShardBuilder()
{
    m_insertPage.reset();
    m_insertWords.reset();
    m_insertText.reset();
    m_insertForm.reset();
}

void ShardBuilder::add(const PreparedPage &page, qint64 id)
{
    InsertPage({*m_insertPage, *m_insertWords, *m_insertText, *m_insertForm}, page, id);
    if (page.skipped == PageSkip::None)
        InsertForms(*m_insertForm, page, m_knownForms);
    if (m_pages++ == 0)
        m_firstId = id;
    m_lastId = id;
}

void ShardBuilder::finish()
{
    m_insertPage.reset();
    m_insertWords.reset();
    m_insertText.reset();
    m_insertForm.reset();
    m_db->exec("COMMIT");
    // Only a shard larger than the memory above has more than one segment to merge.
    m_db->exec("INSERT INTO fts(fts) VALUES('optimize')");
    m_db->exec(
        ("INSERT INTO fts(fts, rank) VALUES('hashsize', " + std::to_string(DefaultHashBytes) + ")")
            .c_str());
    m_db->exec("CREATE VIRTUAL TABLE temp.vocabulary USING fts5vocab(main, fts, row)");
    m_db->exec("INSERT INTO words SELECT term, doc FROM temp.vocabulary");
    m_db->exec("DROP TABLE temp.vocabulary");
}
