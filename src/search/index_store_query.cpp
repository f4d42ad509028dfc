// Queries of the index: the pages that hold every word, ranked, and its counts.
#include "search/index_store_parts.h"

#include "search/index_schema.h"
#include "search/snippet_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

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

// The captions, titles and bodies of the columns (index_schema.h).
constexpr double ColumnWeights[FullTextColumnCount] = {8.0, 8.0, 4.0, 1.0, 4.0, 1.0, 4.0, 1.0};

// How the rank function reads the phrases of the expression: per query word, how many phrases
// stand for it as written (the whole word first when whole is set, then the words it starts),
// how many for its other forms, and how much it weighs (rarer words more).
struct WordPlan {
    int written = 0;
    bool whole = false;
    int forms = 0;
    double weight = 1;
};
constexpr const char *RankPlanType = "orvik-rank-plan";

// Added to the rank of an image page: below every description page.
constexpr double ImageRank = 1e9; // small enough to keep the length of a page in the sum

// The best pages by rank whose text is read to see how close together the query's words stand.
constexpr std::size_t CloserLook = 40;

// The best column weight of phrases [first, first + count) in the row; 0 when none is there.
double bestColumn(const Fts5ExtensionApi *api, Fts5Context *fts, int first, int count)
{
    double best = 0;
    for (int p = first; p < first + count; ++p) {
        Fts5PhraseIter iter;
        int column = -1;
        if (api->xPhraseFirstColumn(fts, p, &iter, &column) != SQLITE_OK)
            continue;
        for (; column >= 0; api->xPhraseNextColumn(fts, &iter, &column))
            if (column < FullTextColumnCount)
                best = std::max(best, ColumnWeights[column]);
    }
    return best;
}

// The rank of a row, lower is better, as with bm25: first how many query words the page holds
// as written or as a prefix (so that no page found so is passed by one found by another form
// only), then per word its weight times the weight of the best column it occurs in (a whole
// word above a prefix, another form at half); among equals the shorter page first. bm25 itself
// first counts, for every word, all the rows that hold it, which alone takes tens of
// milliseconds with a common word in a large collection; the words' weights come from the
// words table instead.
void rankRow(const Fts5ExtensionApi *api, Fts5Context *fts, sqlite3_context *context, int count,
             sqlite3_value **values)
{
    const auto *plan = count == 1 ? static_cast<const std::vector<WordPlan> *>(
                                        sqlite3_value_pointer(values[0], RankPlanType))
                                  : nullptr;
    if (!plan) {
        sqlite3_result_error(context, "orvik_rank: no plan", -1);
        return;
    }
    double score = 0;
    int written = 0;
    int phrase = 0;
    for (const WordPlan &word : *plan) {
        double best = 0;
        if (word.whole)
            best = bestColumn(api, fts, phrase, 1);
        const int starts = word.written - (word.whole ? 1 : 0);
        best = std::max(best, 0.7 * bestColumn(api, fts, phrase + word.written - starts, starts));
        if (best > 0)
            ++written;
        else
            best = 0.5 * bestColumn(api, fts, phrase + word.written, word.forms);
        score += word.weight * best;
        phrase += word.written + word.forms;
    }
    int bodyTokens = 0;
    for (const int column : {int(ColumnBodyCZ), int(ColumnBodyEN), int(ColumnBodyImage)}) {
        int tokens = 0;
        api->xColumnSize(fts, column, &tokens);
        bodyTokens += tokens;
    }
    // Image pages (their text in the image columns) after every description page.
    int imageTokens = 0;
    for (const int column : {int(ColumnTitleImage), int(ColumnBodyImage)}) {
        int tokens = 0;
        api->xColumnSize(fts, column, &tokens);
        imageTokens += tokens;
    }
    sqlite3_result_double(context, (imageTokens > 0 ? ImageRank : 0) - (written * 1e6 + score) +
                                       std::min(bodyTokens, 100000) / 1e6);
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

PageAnswer IndexStore::query(const std::vector<QueryWord> &queryWords, PageKind wanted, int limit)
{
    PageAnswer answer;
    if (queryWords.empty() || limit <= 0)
        return answer;
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return answer;
    Reader &r = *m_reader;
    const int language = wanted == PageKind::DescriptionCZ ? 0 : 1;
    try {
        if (!r.rankRegistered) {
            registerRank(r.db.get());
            r.rankRegistered = true;
        }
        if (!r.terms)
            r.terms = std::make_unique<FullTextTerms>(r.db.get());
        if (!r.starts) {
            r.starts = std::make_unique<Statement>(
                r.db, "SELECT word, pages FROM words WHERE word >= ? AND word < ? LIMIT 33");
            r.shards =
                std::make_unique<Statement>(r.db, "SELECT number FROM shards ORDER BY first_id");
            r.page = std::make_unique<Statement>(
                r.db, "SELECT file, index_name, kind, rank FROM pages WHERE id = ?");
            r.text = std::make_unique<Statement>(r.db, "SELECT body FROM texts WHERE id = ?");
            r.stemsOf = std::make_unique<Statement>(
                r.db, "SELECT stem FROM forms WHERE language = ? AND word = ? LIMIT 8");
            r.formsOf = std::make_unique<Statement>(
                r.db, "SELECT word FROM forms WHERE language = ? AND stem = ? LIMIT 32");
            r.wordPages =
                std::make_unique<Statement>(r.db, "SELECT pages FROM words WHERE word = ?");
            r.allPages =
                std::make_unique<Statement>(r.db, "SELECT coalesce(max(id), 1) FROM pages");
        }
        const ReadTransaction transaction(r.db);
        r.allPages->step();
        const double allPages = double(std::max<qint64>(1, r.allPages->integer(0)));
        r.allPages->reset();
        // Stop words are left out, unless the query has nothing else: they would keep a page out
        // that lacks one ("the layer mask" is about layer masks).
        std::vector<const QueryWord *> asked;
        for (const QueryWord &word : queryWords)
            if (!word.stop)
                asked.push_back(&word);
        if (asked.empty())
            for (const QueryWord &word : queryWords)
                asked.push_back(&word);
        // A single letter or a number of two digits is matched whole (as a start it would match
        // nearly every page, or every number it starts, each with long lists); a longer start as
        // the words it starts, named one by one, which the full-text table reads as it
        // goes instead of gathering every list first (the words table lists terms as the tokenizer
        // makes them). A start of very many words falls back to a plain prefix. Then the other
        // forms of the word's stems, as the forms table lists them. A word that nothing matches
        // ends the query at once.
        const QString columns = QString::fromStdString(FullTextColumns(language));
        QString expression;
        std::vector<WordPlan> plan;
        // Per word asked, the starts of the words that stand for it on a page (for how close
        // together they stand).
        std::vector<QStringList> groups;
        for (const QueryWord *query : asked) {
            const QString &word = query->word;
            WordPlan wordPlan;
            QStringList phrases;
            const QString start = r.terms->term(word);
            const QString after = afterEveryStartingWith(start);
            QStringList starting;
            qint64 pages = 0;
            r.starts->bind(1, start).bind(2, after);
            qint64 ownPages = 0;
            while (r.starts->step()) {
                starting.append(r.starts->text(0));
                pages = std::max(pages, r.starts->integer(1));
                if (starting.size() == 1 && starting.front() == start)
                    ownPages = r.starts->integer(1);
            }
            r.starts->reset();
            wordPlan.whole = !starting.isEmpty() && starting.front() == start;
            if (wordPlan.whole)
                phrases.append(QStringLiteral("\"%1\"").arg(start));
            if (MatchedWhole(word)) {
                // The word's own pages weigh it, not those of the words it starts.
                pages = wordPlan.whole ? ownPages : 0;
            } else if (starting.size() > 32) {
                phrases.append(QStringLiteral("\"%1\"*").arg(word));
            } else {
                for (const QString &other : starting)
                    if (other != start)
                        phrases.append(QStringLiteral("\"%1\"").arg(other));
            }
            wordPlan.written = int(phrases.size());
            // The stems: the query's own, and those the collection's same word has.
            QStringList stems = query->stems;
            r.stemsOf->bind(1, qint64(language)).bind(2, start);
            while (r.stemsOf->step())
                if (const QString stem = r.stemsOf->text(0); !stems.contains(stem))
                    stems.append(stem);
            r.stemsOf->reset();
            QStringList forms;
            // The word may be a stem itself ("vrstva" of "vrstvy").
            for (const QString &stem : QStringList{start} + stems) {
                const QString term = r.terms->term(stem);
                if (term != start && !starting.contains(term) && !forms.contains(term))
                    forms.append(term);
                r.formsOf->bind(1, qint64(language)).bind(2, term);
                while (r.formsOf->step()) {
                    const QString form = r.formsOf->text(0);
                    if (form != start && !starting.contains(form) && !forms.contains(form) &&
                        !(word.size() <= 3 && form.startsWith(start)))
                        forms.append(form);
                }
                r.formsOf->reset();
            }
            for (const QString &form : forms) {
                phrases.append(QStringLiteral("\"%1\"").arg(form));
                r.wordPages->bind(1, form);
                if (r.wordPages->step())
                    pages = std::max(pages, r.wordPages->integer(0));
                r.wordPages->reset();
            }
            wordPlan.forms = int(phrases.size()) - wordPlan.written;
            if (phrases.isEmpty())
                return answer;
            // Rarer words count more: the weight falls with the share of pages holding the word.
            wordPlan.weight = 1.0 + std::log(allPages / double(std::max<qint64>(1, pages)));
            QStringList group{start};
            for (const QString &stem : stems)
                group.append(stem.size() >= 5 ? stem.first(stem.size() - 1) : stem);
            for (const QString &form : forms)
                if (group.size() < 16)
                    group.append(form);
            groups.push_back(group);
            expression += QStringLiteral("%1%2 : (%3)")
                              .arg(expression.isEmpty() ? QString() : QStringLiteral(" AND "),
                                   columns, phrases.join(QStringLiteral(" OR ")));
            plan.push_back(wordPlan);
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
        for (std::size_t shard = 0; shard < shards.size() && count <= RankedPages; ++shard) {
            std::unique_ptr<Statement> &best = r.match[shards[shard]];
            if (!best) {
                const std::string table = FullTextTableName(shards[shard]);
                best = std::make_unique<Statement>(r.db, ("SELECT rowid, orvik_rank(" + table +
                                                          ", ?) FROM " + table + " WHERE " + table +
                                                          " MATCH ? LIMIT ?")
                                                             .c_str());
            }
            best->bindPointer(1, &plan, RankPlanType)
                .bind(2, match)
                .bind(3, qint64(RankedPages) + 1 - count);
            while (count <= RankedPages && best->step()) {
                if (++count > RankedPages)
                    break;
                // The page's file and kind are read for the rows shown only.
                scored.push_back({best->real(1), best->integer(0), {}});
            }
            best->reset();
        }
        answer.unranked = count > RankedPages;
        // Counting on past what is ranked would cost another pass over every matching row.
        const int counted = count;
        answer.matched = std::min(counted, CountedPages);
        answer.moreThanCounted = counted > CountedPages;
        // Image pages come after the descriptions by their rank; equals by page number.
        const auto before = [](const Scored &a, const Scored &b) {
            return a.score != b.score ? a.score < b.score : a.id < b.id;
        };
        // The best ones again, by how close together the words stand in their text: a page
        // that holds the query as a phrase before one that holds its words far apart. Stop words
        // count here too, where the page has them.
        const auto textOf = [&](Scored &entry) {
            r.text->bind(1, entry.id);
            if (r.text->step())
                entry.match.text = UnpackSnippetText(r.text->blob(0));
            r.text->reset();
        };
        std::vector<QStringList> everyGroup = groups;
        for (const QueryWord &word : queryWords)
            if (word.stop && asked.size() < queryWords.size())
                everyGroup.push_back({word.word});
        double weights = 0;
        for (const WordPlan &word : plan)
            weights += word.weight;
        const std::size_t closer = groups.size() >= 2 ? std::min(scored.size(), CloserLook) : 0;
        std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(closer), scored.end(),
                          before);
        for (std::size_t i = 0; i < closer; ++i) {
            textOf(scored[i]);
            const auto closeness = [](std::size_t words, int window) {
                return window > 0 ? std::pow(double(words) / window, 2) : 0.0;
            };
            const auto [own, every] =
                SmallestWindows(scored[i].match.text, everyGroup, groups.size());
            scored[i].score -= weights * 4 * closeness(groups.size(), own);
            if (everyGroup.size() > groups.size())
                scored[i].score -= weights * 2 * closeness(everyGroup.size(), every);
        }
        std::sort(scored.begin(), scored.begin() + std::ptrdiff_t(closer), before);
        // The rows shown, in order: a row of a page that went has no page and is passed over.
        std::sort(scored.begin() + std::ptrdiff_t(closer), scored.end(), before);
        for (std::size_t i = 0; i < scored.size() && answer.matches.size() < std::size_t(limit);
             ++i) {
            Statement &page = *r.page;
            page.bind(1, scored[i].id);
            if (page.step()) {
                PageMatch &match = scored[i].match;
                match.file = page.blob(0).toStdString();
                match.indexName = page.blob(1).toStdString();
                match.kind = static_cast<PageKind>(page.integer(2));
                match.rank = int(page.integer(3));
                if (i >= closer)
                    textOf(scored[i]);
                if (match.kind == wanted || match.kind == PageKind::Image)
                    answer.matches.push_back(std::move(match));
            }
            page.reset();
        }
    } catch (const SqliteError &) {
        // Busy or damaged: the captions still answer; the indexer replaces a damaged file.
        answer = PageAnswer();
    }
    return answer;
}

QStringList IndexStore::stemsOf(const QString &word, int language)
{
    QStringList stems;
    std::lock_guard lock(m_readMutex);
    if (!m_reader)
        return stems;
    try {
        Statement of(m_reader->db,
                     "SELECT stem FROM forms WHERE language = ? AND word = ? LIMIT 8");
        of.bind(1, qint64(language)).bind(2, word);
        while (of.step())
            stems.append(of.text(0));
    } catch (const SqliteError &) {
        stems.clear();
    }
    return stems;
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
