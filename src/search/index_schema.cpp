#include "search/index_schema.h"

#include "search/index_store.h"
#include "search/sqlite_handle.h"

std::string FullTextTableSql(const std::string &name)
{
    // No prefix indexes: they would treble the cost of every word put in. A short prefix is read
    // from the words' own lists, and a query stops at the first shards that answer it.
    std::string tokenizer;
    for (const char *part : FullTextTokenizer)
        tokenizer += (tokenizer.empty() ? "" : " ") + std::string(part);
    return "CREATE VIRTUAL TABLE " + name +
           " USING fts5(caption_cz, caption_en, title, body, content='', detail=column, "
           "tokenize='" +
           tokenizer + "')";
}

std::string FullTextTableName(long long shard)
{
    return "fts_" + std::to_string(shard);
}

std::string InsertWordsSql(const std::string &table)
{
    return "INSERT INTO " + table +
           "(rowid, caption_cz, caption_en, title, body) VALUES(?,?,?,?,?)";
}

void InsertPage(Statement &insertPage, Statement &insertWords, const PreparedPage &page,
                long long id)
{
    insertPage.bind(1, qint64(id))
        .bind(2, QByteArray::fromStdString(page.file.name))
        .bind(3, QByteArray::fromStdString(page.indexName))
        .bind(4, qint64(page.file.kind))
        .bind(5, qint64(page.file.rank))
        .bind(6, page.file.size)
        .bind(7, page.file.mtimeNs)
        .bind(8, page.file.ctimeNs)
        .bind(9, qint64(page.skipped))
        .bind(10, CaptionsHash(page.captionCZ, page.captionEN))
        .run();
    if (page.skipped != PageSkip::None)
        return;
    insertWords.bind(1, qint64(id))
        .bind(2, page.wordsCZ)
        .bind(3, page.wordsEN)
        .bind(4, page.wordsTitle)
        .bind(5, page.wordsBody)
        .run();
}
