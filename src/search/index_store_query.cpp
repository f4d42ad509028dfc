// Queries of the index: the pages that hold every word, ranked, and its counts.
#include "search/index_store_parts.h"

#include <QStringList>
#include <algorithm>

namespace {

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
