// What search makes of a query, on any text (UTF-8, or UTF-16 with unpaired surrogates as a text
// field may hold them), against a second text that stands for a page or a caption:
//  - the words are the ones a second, plain reading of the folding rule gives: per code point,
//    an ASCII letter or digit in lower case, a combining mark kept in the word but dropped, any
//    other letter or number lowered after its full canonical decomposition (Unicode's NFD, by
//    QString::normalized) to the first character when the full-text tokenizer takes that as a
//    term by itself, everything else a separator; WordSpans,
//    FoldForSearch, QueryWords (the first eight distinct words) and DistinctFoldedWords (what
//    the index is given) agree with it exactly;
//  - MatchesAllPrefixes says whether every query word starts some word of the other text;
//  - OriginalPrefixLength covers exactly the characters of a word that fold to a prefix of its
//    folded form, and the combining marks behind them;
//  - the full-text tables fold as the query does: each word the index is given is one term of
//    FTS5's tokenizer, and each query word the same one term;
//  - a page whose text holds the query is found by it in a real index (in memory); for ASCII
//    texts a page is found exactly when each query word starts one of its words (a one-letter
//    word, and a number of one or two digits, matched whole).
//
// The input: a byte of flags (bit 0: UTF-16; bit 1: the page holds the query; bits 2 to 4 zero:
// the index is asked, for one input in eight), then the query (up to a byte "\\" as
// FuzzedDataProvider cuts it), then the other text.

#include "search/full_text_terms.h"
#include "search/index_store.h"
#include "search/search_words.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what, const QString &query, const QString &other)
{
    std::fprintf(stderr, "search query check failed: %s\nquery: %s\nother text: %s\n", what,
                 query.toUtf8().toHex(' ').constData(), other.toUtf8().toHex(' ').constData());
    std::abort();
}

// A character's fold: Separator, Mark, or the characters it gives (stored as a string).
struct PlainFold {
    enum { Letters, Separator, Mark } what = Separator;
    QString letters;
    bool operator==(decltype(Mark) kind) const { return what == kind; }
};
constexpr auto Separator = PlainFold::Separator;
constexpr auto Mark = PlainFold::Mark;

std::vector<std::string> tokens(const QString &text);

// One character without its compatibility form: zero for a separator, Mark's code for a mark.
char32_t plainSingle(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return c - 'A' + 'a';
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : 0;
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
        return 0xFFFFFFFF;
    if (!QChar::isLetterOrNumber(c))
        return 0;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
    const char32_t base = decomposed.toUcs4().value(0, c);
    const char32_t folded = QChar::toLower(base);
    // Only what the full-text tokenizer takes as one term by itself is part of a word.
    return folded < 0x80 || tokens(QString::fromUcs4(&folded, 1)).size() == 1 ? folded : 0;
}

PlainFold plainFoldOf(char32_t c)
{
    const QChar::Decomposition tag = c < 0x80 ? QChar::NoDecomposition : QChar::decompositionTag(c);
    const bool letter = c >= 0x80 && QChar::isLetterOrNumber(c);
    if (!letter || tag == QChar::NoDecomposition || tag == QChar::Canonical) {
        const char32_t single = plainSingle(c);
        if (single == 0)
            return {PlainFold::Separator, {}};
        if (single == 0xFFFFFFFF)
            return {PlainFold::Mark, {}};
        return {PlainFold::Letters, QString::fromUcs4(&single, 1)};
    }
    // A compatibility form: the letters of its NFKC form, the rest dropped, at most eight.
    QString letters;
    int n = 0;
    for (const uint part :
         QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toUcs4()) {
        const char32_t single = plainSingle(part);
        if (single != 0 && single != 0xFFFFFFFF && n < 8) {
            letters += QString::fromUcs4(&single, 1);
            ++n;
        }
    }
    if (letters.isEmpty())
        return {PlainFold::Separator, {}};
    return {PlainFold::Letters, letters};
}

// Worked out once for each code point.
const PlainFold &plainFold(char32_t c)
{
    static std::unordered_map<char32_t, PlainFold> folds;
    const auto [at, added] = folds.try_emplace(c);
    if (added)
        at->second = plainFoldOf(c);
    return at->second;
}

struct PlainWord {
    qsizetype start, length;
    QString folded;
};

std::vector<PlainWord> plainWords(const QString &text)
{
    std::vector<PlainWord> words;
    PlainWord word{-1, 0, {}};
    const auto end = [&](qsizetype at) {
        if (word.start >= 0 && !word.folded.isEmpty())
            words.push_back({word.start, at - word.start, word.folded});
        word = {-1, 0, {}};
    };
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        const PlainFold &folded = plainFold(c);
        if (folded == Separator) {
            end(i);
        } else {
            if (word.start < 0)
                word.start = i;
            word.folded += folded.letters;
        }
        i += width;
    }
    end(text.size());
    return words;
}

QStringList distinct(const std::vector<PlainWord> &words, qsizetype limit)
{
    QStringList out;
    for (const PlainWord &word : words)
        if (out.size() < limit && !out.contains(word.folded))
            out.append(word.folded);
    return out;
}

bool startsSomeWord(const QString &word, const std::vector<PlainWord> &words, bool whole)
{
    for (const PlainWord &other : words)
        if (whole ? other.folded == word : other.folded.startsWith(word))
            return true;
    return false;
}

// A query word that only a whole word of a page matches: one character, or two digits.
bool wholeOnly(const QString &word)
{
    return word.size() == 1 ||
           (word.size() == 2 && word[0] >= QLatin1Char('0') && word[0] <= QLatin1Char('9') &&
            word[1] >= QLatin1Char('0') && word[1] <= QLatin1Char('9'));
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

QString decode(const std::string &bytes, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    QString text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
    return text;
}

struct Index {
    sqlite3 *db = nullptr;
    std::unique_ptr<FullTextTerms> terms;
    std::unique_ptr<IndexStore> store;
    int pages = 0;
};
Index *g_index = nullptr;

std::vector<std::string> tokens(const QString &text)
{
    std::vector<std::string> made;
    g_index->terms->forEach(text.toUtf8(), [&](std::string_view t) { made.emplace_back(t); });
    return made;
}

void checkWords(const QString &query, const QString &other)
{
    const std::vector<PlainWord> words = plainWords(query);
    const std::vector<WordSpan> spans = WordSpans(query);
    if (spans.size() != words.size())
        fail("WordSpans finds another number of words", query, other);
    QStringList all;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (spans[i].start != words[i].start || spans[i].length != words[i].length ||
            spans[i].folded != words[i].folded)
            fail("WordSpans gives another word", query, other);
        all.append(words[i].folded);
    }
    if (FoldForSearch(query) != all.join(QLatin1Char(' ')))
        fail("FoldForSearch is not the words joined by spaces", query, other);
    const QStringList queryWords = QueryWords(query);
    if (queryWords != distinct(words, MaxQueryWords))
        fail("QueryWords are not the first distinct words", query, other);
    const QString indexed = DistinctFoldedWords(query);
    if (indexed != distinct(words, query.size() + 1).join(QLatin1Char(' ')))
        fail("DistinctFoldedWords are not the distinct words", query, other);

    const std::vector<PlainWord> otherWords = plainWords(other);
    bool all_ = true;
    for (const QString &word : queryWords)
        all_ = all_ && startsSomeWord(word, otherWords, false);
    if (MatchesAllPrefixes(FoldForSearch(other), queryWords) != all_)
        fail("MatchesAllPrefixes is wrong", query, other);
    if (!MatchesAllPrefixes(FoldForSearch(query), queryWords))
        fail("a query does not match its own text", query, other);

    for (const PlainWord &word : words) {
        const QString text = query.mid(word.start, word.length);
        const QList<uint> points = word.folded.toUcs4();
        qsizetype units = 0;
        for (qsizetype k = 0; k <= points.size(); ++k) {
            // Both ends, one character in from each, and the middle: all of a long word would
            // cost the square of its length.
            const qsizetype n = points.size();
            if (k > 1 && k < n - 1 && k != n / 2) {
                units += QChar::requiresSurrogates(points[k]) ? 2 : 1;
                continue;
            }
            // A character of several folded letters (a ligature) is covered whole.
            const qsizetype covered = OriginalPrefixLength(text, units);
            const QString coveredFold = FoldForSearch(QStringView(text).left(covered));
            if (covered < 0 || covered > text.size() || !word.folded.startsWith(coveredFold) ||
                !coveredFold.startsWith(QStringView(word.folded).left(units)))
                fail("OriginalPrefixLength covers another prefix", query, other);
            if (covered < text.size()) {
                const char32_t next = text[covered].isHighSurrogate() && covered + 1 < text.size()
                                          ? QChar::surrogateToUcs4(text[covered], text[covered + 1])
                                          : text[covered].unicode();
                if (text[covered].isLowSurrogate() || plainFold(next) == Mark)
                    fail("OriginalPrefixLength stops inside a character or before a mark", query,
                         other);
            }
            if (k < points.size())
                units += QChar::requiresSurrogates(points[k]) ? 2 : 1;
        }
    }

    // The index is given the distinct words; a query word is looked up as its term.
    const std::vector<std::string> terms = tokens(indexed);
    const QStringList indexedWords =
        indexed.isEmpty() ? QStringList() : indexed.split(QLatin1Char(' '));
    if (terms.size() != std::size_t(indexedWords.size()))
        fail("the full-text tokenizer cuts the indexed words otherwise", query, other);
    for (const QString &word : queryWords) {
        const std::vector<std::string> made = tokens(word);
        if (made.size() != 1 || QString::fromStdString(made[0]) != g_index->terms->term(word))
            fail("a query word is not one term of the full-text tokenizer", query, other);
    }
}

void checkFound(const QString &query, const QString &other, bool withQuery)
{
    const QStringList words = QueryWords(query);
    if (words.isEmpty())
        return;
    IndexStore &store = *g_index->store;
    // A fresh index now and then: a page taken out leaves its rows behind, and fewer of them
    // than RankedPages keep a new page among the rows a query ranks.
    if (++g_index->pages % 200 == 0)
        store.replace();
    const QString text = withQuery ? other + QLatin1Char(' ') + query : other;
    PreparedPage page;
    const qint64 id = store.nextPageId();
    page.file.name = "page" + std::to_string(id) + ".html";
    page.file.kind = PageKind::DescriptionCZ;
    page.indexName = "topic";
    page.wordsBody = DistinctFoldedWords(text);
    store.begin();
    store.add(page, id);
    store.commit();
    bool found = false;
    std::vector<QueryWord> asked;
    for (const QString &word : words)
        asked.push_back({word, {}, IsStopWord(word)});
    for (const PageMatch &match : store.query(asked, PageKind::DescriptionCZ, 5).matches)
        found = found || match.file == page.file.name;
    store.begin();
    store.remove(id);
    store.commit();

    if (withQuery && !found)
        fail("a page that holds the query is not found by it", query, other);
    if (!withQuery && isAscii(query) && isAscii(other)) {
        const std::vector<PlainWord> pageWords = plainWords(text);
        // Stop words keep no page out, unless the query has nothing else.
        const bool allStop = std::all_of(words.begin(), words.end(),
                                         [](const QString &word) { return IsStopWord(word); });
        bool expected = true;
        for (const QString &word : words)
            if (allStop || !IsStopWord(word))
                expected = expected && startsSomeWord(word, pageWords, wholeOnly(word));
        if (found != expected)
            fail(found ? "a page is found without every query word"
                       : "a page with every query word is not found",
                 query, other);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The index lives from input to input and grows with each, so libFuzzer's leak check would
    // scan the whole heap after nearly every input (three quarters of the time spent). Off, so
    // this target looks for no leaks; its code runs under LeakSanitizer in the sanitizer suite.
    static std::vector<char *> args(*argv, *argv + *argc);
    static char noLeakCheck[] = "-detect_leaks=0";
    args.insert(args.begin() + 1, noLeakCheck);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();

    g_index = new Index;
    if (sqlite3_open(":memory:", &g_index->db) != SQLITE_OK)
        std::abort();
    g_index->terms = std::make_unique<FullTextTerms>(g_index->db);
    // A folder that cannot be made keeps the index in memory.
    g_index->store = std::make_unique<IndexStore>(QStringLiteral("/dev/null/orvik/index"),
                                                  QStringLiteral("/fuzz/data"));
    if (g_index->store->opened() != IndexOpened::InMemory)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    FuzzedDataProvider provider(data + 1, size - 1);
    const bool utf16 = flags & 1;
    const std::string query = provider.ConsumeRandomLengthString(256);
    const std::string other = provider.ConsumeRemainingBytesAsString();
    const QString queryText = decode(query, utf16);
    const QString otherText = decode(other, utf16);
    checkWords(queryText, otherText);
    // The index costs five times the rest: one input in eight goes through it.
    if ((flags & 0x1C) == 0)
        checkFound(queryText, otherText, flags & 2);
    return 0;
}
