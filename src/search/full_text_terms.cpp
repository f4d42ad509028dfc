/*
 * Borrows the tokenizer that FTS5 has registered on a connection and runs it directly on texts,
 * without a table. The constructor fetches the interface and creates one tokenizer instance, which
 * the calls share and the destructor deletes.
 */
#include "search/full_text_terms.h"

#include "search/index_schema.h"
#include "search/sqlite_handle.h"

#include <iterator>

fts5_api *Fts5Api(sqlite3 *db)
{
    fts5_api *api = nullptr;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    // The interface comes back through the bound pointer, not as a result column: stepping the
    // statement makes fts5() write it into api, which stays null otherwise.
    sqlite3_bind_pointer(stmt, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return api;
}

FullTextTerms::FullTextTerms(sqlite3 *db)
{
    fts5_api *api = Fts5Api(db);
    void *context = nullptr;
    // The first element names the tokenizer; the remaining two are its arguments.
    if (!api || api->xFindTokenizer(api, FullTextTokenizer[0], &context, &m_api) != SQLITE_OK ||
        m_api.xCreate(context, const_cast<const char **>(FullTextTokenizer + 1),
                      int(std::size(FullTextTokenizer)) - 1, &m_tokenizer) != SQLITE_OK)
        throw SqliteError(SQLITE_ERROR, "no full-text tokenizer");
}

FullTextTerms::~FullTextTerms()
{
    if (m_tokenizer)
        m_api.xDelete(m_tokenizer);
}

void FullTextTerms::forEach(const QByteArray &text,
                            const std::function<void(std::string_view)> &term) const
{
    // A C callback cannot capture, so the caller's function travels as the context pointer.
    const auto each = [](void *context, int, const char *token, int bytes, int, int) {
        (*static_cast<const std::function<void(std::string_view)> *>(context))(
            std::string_view(token, std::size_t(bytes)));
        return SQLITE_OK;
    };
    m_api.xTokenize(m_tokenizer, const_cast<std::function<void(std::string_view)> *>(&term),
                    FTS5_TOKENIZE_DOCUMENT, text.constData(), int(text.size()), each);
}

QString FullTextTerms::term(const QString &word) const
{
    QString made;
    // Later tokens are ignored once one is kept.
    forEach(word.toUtf8(), [&](std::string_view token) {
        if (made.isEmpty())
            made = QString::fromUtf8(token.data(), qsizetype(token.size()));
    });
    return made.isEmpty() ? word : made;
}
