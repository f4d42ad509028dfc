/*
 * Writes the SQL for the full-text tables and puts prepared pages into the index through
 * statements the caller has already prepared. InsertPage stores a page's record, words and snippet
 * text under one number, which ties the rows together across the tables. The words' other forms go
 * in separately through InsertForms, which relies on a KnownForms kept by the caller from page to
 * page.
 */
#include "search/index_schema.h"

#include "search/index_store.h"
#include "search/sqlite_handle.h"

std::string FullTextTableSql(const std::string &name)
{
    // No prefix indexes: they would treble the cost of every word put in. A short prefix is read
    // from the words' own lists, and a query stops at the first shards that answer it.
    std::string tokenizer;
    // Joined with single spaces: "unicode61 remove_diacritics 2".
    for (const char *part : FullTextTokenizer)
        tokenizer += (tokenizer.empty() ? "" : " ") + std::string(part);
    return "CREATE VIRTUAL TABLE " + name +
           " USING fts5(caption_cz, caption_en, title_cz, body_cz, title_en, body_en, title_img, "
           "body_img, links_cz, links_en, links_img, content='', detail=column, tokenize='" +
           tokenizer + "')";
}

std::string FullTextTableName(long long shard)
{
    return "fts_" + std::to_string(shard);
}

std::string FullTextColumns(int language)
{
    // Image columns stand in both filters, so a query in either language also finds image pages.
    return language == 0 ? "{caption_cz title_cz body_cz title_img body_img links_cz links_img}"
                         : "{caption_en title_en body_en title_img body_img links_en links_img}";
}

std::string InsertWordsSql(const std::string &table)
{
    return "INSERT INTO " + table +
           "(rowid, caption_cz, caption_en, title_cz, body_cz, title_en, body_en, title_img, "
           "body_img, links_cz, links_en, links_img) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)";
}

void InsertPage(const PageStatements &insert, const PreparedPage &page, long long id)
{
    // A skipped page gets this row too, with its reason, so it is recorded though no words or text
    // follow.
    insert.page.bind(1, qint64(id))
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
    const QString none;
    const bool czech = page.file.kind == PageKind::DescriptionCZ;
    const bool english = page.file.kind == PageKind::DescriptionEN;
    const bool image = !czech && !english;
    // A Czech description fills parameters 2, 4, 5 and 10, an image page 2, 3, 8, 9 and 12; the
    // rest get the empty string. The order must stay that of the columns in InsertWordsSql.
    insert.words.bind(1, qint64(id))
        .bind(2, czech || image ? page.wordsCZ : none)
        .bind(3, english || image ? page.wordsEN : none)
        .bind(4, czech ? page.wordsTitle : none)
        .bind(5, czech ? page.wordsBody : none)
        .bind(6, english ? page.wordsTitle : none)
        .bind(7, english ? page.wordsBody : none)
        .bind(8, image ? page.wordsTitle : none)
        .bind(9, image ? page.wordsBody : none)
        .bind(10, czech ? page.wordsLinks : none)
        .bind(11, english ? page.wordsLinks : none)
        .bind(12, image ? page.wordsLinks : none)
        .run();
    insert.text.bind(1, qint64(id)).bindBlob(2, page.snippetText).run();
}

void InsertForms(Statement &insertForm, const PreparedPage &page, KnownForms &known)
{
    // A word's stems come one after another: once its first is in, its others follow.
    std::u16string_view last[2];
    for (const WordForm &form : page.forms) {
        const int language = form.language == 0 ? 0 : 1;
        const std::u16string_view word(reinterpret_cast<const char16_t *>(form.word.utf16()),
                                       std::size_t(form.word.size()));
        // Compares addresses, not letters: further stems of a word just added share its view and
        // pass, where the set alone would reject them as known. A word already known fails the
        // insertion below for each of its stems.
        if (last[language].data() != word.data() || last[language].size() != word.size()) {
            if (!known.words[language].emplace(word).second)
                continue;
            last[language] = word;
        }
        insertForm.bind(1, qint64(form.language))
            .bind(2, form.stem)
            .bind(3, form.word.toString())
            .run();
    }
}
