// Folding and tokenising: every side of a search compares words this way.

#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "search/page_files.h"
#include "search/search_results.h"
#include "search/search_words.h"
#include "search/snippet_text.h"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    const char *text;
    const char *folded;
};

TEST(SearchWords, FoldsCaseDiacriticsAndPunctuation)
{
    const FoldCase cases[] = {
        {"Oblaků", "oblaku"},
        {"OBLAKY", "oblaky"},
        {"Žluťoučký kůň úpěl ďábelské ódy", "zlutoucky kun upel dabelske ody"},
        {"Příliš ŘEKA, Čechy; Ústí-nad-Labem", "prilis reka cechy usti nad labem"},
        {"a\xCC\x8A"
         "b",
         "ab"}, // a combining ring inside a word does not split it
        {"č. 12 – (Cirrus)…", "c 12 cirrus"},
        {"don't", "don t"},
        {"   ", ""},
        // A letter of a Unicode newer than the full-text tokenizer's (U+19B9, a New Tai Lue
        // vowel since Unicode 8) separates words, as the index's tokenizer cuts them there.
        {"a\xE1\xA6\xB9"
         "b",
         "a b"},
        // Compatibility forms fold as NFKC makes them: ligatures, full-width, styled letters.
        {"\xEF\xAC\x81le \xEF\xAC\x82ow", "file flow"},
        {"\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\x91\xEF\xBC\x92", "abc12"},
        {"\xF0\x9D\x90\x80x x\xC2\xB2", "ax x2"},
        {"\xC7\x86ungle \xC2\xBD", "dzungle 12"},
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(FoldForSearch(QString::fromUtf8(c.text)).toStdString(), c.folded) << c.text;
}

TEST(SearchWords, DistinctWordsComeOnceInTheOrderTheyFirstCame)
{
    QString many; // more words than the first table of words holds
    QString manyFolded;
    for (int i = 0; i < 300; ++i)
        many += QStringLiteral("Slovo%1 slovo%1 ").arg(i % 150);
    for (int i = 0; i < 150; ++i)
        manyFolded += (i ? QStringLiteral(" slovo%1") : QStringLiteral("slovo%1")).arg(i);
    const FoldCase cases[] = {
        {"Oblaka oblaka OBLAKA mraky Mraky", "oblaka mraky"},
        {"Kůň kun KŮŇ kůňa", "kun kuna"},
        {"a\xCC\x8A"
         "b ab \xCC\x8A c",
         "ab c"}, // a lone combining mark is no word
        {"", ""},
        {" ,; – ", ""},
        {"x y x z y", "x y z"},
        {"\xF0\xA0\x80\x80 \xF0\xA0\x80\x80 b", "\xF0\xA0\x80\x80 b"}, // beyond 16 bits
        {"\xF0\x9D\x90\x80 A \xEF\xAC\x81le file", "a file"},          // compatibility forms
    };
    for (const FoldCase &c : cases)
        EXPECT_EQ(DistinctFoldedWords(QString::fromUtf8(c.text)).toStdString(), c.folded) << c.text;
    EXPECT_EQ(DistinctFoldedWords(many), manyFolded);
}

TEST(SearchWords, QueryWordsArePrefixesOfCaptionWords)
{
    struct Case {
        const char *caption;
        const char *query;
        bool matches;
    };
    const Case cases[] = {
        {"Malý atlas oblaků", "oblaku", true},
        {"Malý atlas oblaků", "OBL", true},
        {"Malý atlas oblaků", "atlas malý", true},   // order does not count
        {"Malý atlas oblaků", "tlas", false},        // a start of a word only
        {"Malý atlas oblaků", "atlas mraků", false}, // every word must be there
        {"Oblaka", "oblaky", false},
        {"Vysoká oblaka", "vysoka, oblaka!", true},
        {"Cumulonimbus", "", true}, // no words: nothing to miss
    };
    for (const Case &c : cases) {
        const QString folded = FoldForSearch(QString::fromUtf8(c.caption));
        EXPECT_EQ(MatchesAllPrefixes(folded, QueryWords(QString::fromUtf8(c.query))), c.matches)
            << c.caption << " / " << c.query;
    }
}

TEST(SearchWords, QueryWordsComeOnceAndAreCapped)
{
    EXPECT_EQ(QueryWords(u"Oblak oblak OBLAK mrak"), (QStringList{"oblak", "mrak"}));
    EXPECT_EQ(QueryWords(u"a b c d e f g h i j").size(), MaxQueryWords);
}

TEST(SearchWords, MarksCoverTheMatchedStartInTheOriginalText)
{
    const MarkedText marked = MarkWords(QString::fromUtf8("Oblaků je málo, oblak"), {"oblaku"});
    ASSERT_EQ(marked.marks.size(), 1);
    EXPECT_EQ(marked.marks[0], std::make_pair(qsizetype(0), qsizetype(6)));
    const MarkedText prefix = MarkWords(QString::fromUtf8("Žluťoučký kůň"), {"zlu", "ku"});
    ASSERT_EQ(prefix.marks.size(), 2);
    EXPECT_EQ(prefix.marks[0], std::make_pair(qsizetype(0), qsizetype(3)));
    EXPECT_EQ(prefix.marks[1], std::make_pair(qsizetype(10), qsizetype(2)));
}

TEST(SearchWords, SnippetShowsTheMatchesAndMarksThem)
{
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("slovo%1 ").arg(i);
    text += QStringLiteral("Oblaka <b>plují</b> nad horami. ");
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("dál%1 ").arg(i);
    const MarkedText snippet = MakeSnippet(text, {"oblaka", "pluji"}, 80);
    EXPECT_TRUE(snippet.text.startsWith(QStringLiteral("…")));
    EXPECT_TRUE(snippet.text.endsWith(QStringLiteral("…")));
    ASSERT_EQ(snippet.marks.size(), 2);
    EXPECT_EQ(snippet.text.mid(snippet.marks[0].first, snippet.marks[0].second), "Oblaka");
    EXPECT_EQ(snippet.text.mid(snippet.marks[1].first, snippet.marks[1].second), "plují");
    // The page's text stays text: markup in it is not taken for marks.
    EXPECT_TRUE(snippet.text.contains(QStringLiteral("<b>")));
}

TEST(SearchWords, SmallestWindowCountsEveryWordBetweenTheMatches)
{
    struct Case {
        const char *text;
        std::vector<QStringList> groups;
        int window;
    };
    const Case cases[] = {
        {"oblaka nad horou plují", {{"oblak"}, {"pluj"}}, 4},
        // The closest pair wins, and words that start with no asked letter count all the same.
        {"oblaka x y z plují oblaka", {{"oblak"}, {"pluj"}}, 2},
        // Any start of a group stands for it; diacritics and case fold first.
        {"Vrstvách masky", {{"vrstva", "vrstv"}, {"mask"}}, 2},
        // A word that begins with a combining mark or a ligature still counts and matches.
        {"\xCC\x8A"
         "bod x \xEF\xAC\x81le",
         {{"bo"}, {"fil"}},
         3},
        {"oblaka nad horou", {{"oblak"}, {"pluj"}}, 0},
        {"", {{"oblak"}}, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SmallestWindow(QString::fromUtf8(c.text), c.groups), c.window) << c.text;
    // The first groups and all of them in one walk: the query's words, then with its stop words.
    const std::vector<QStringList> withStopWords{{"oblak"}, {"pluj"}, {"the"}};
    EXPECT_EQ(SmallestWindows(u"the oblaka nad horou plují x", withStopWords, 2),
              std::make_pair(4, 5));
    EXPECT_EQ(SmallestWindows(u"oblaka plují", withStopWords, 2), std::make_pair(2, 0));
}

TEST(SearchWords, SnippetTextsComeBackAsTheyWent)
{
    QString longText;
    for (int i = 0; i < 2000; ++i)
        longText += QStringLiteral("Žluťoučký kůň %1 ").arg(i);
    for (const QString &text :
         {QStringLiteral("oblaka"), QString::fromUtf8("Příliš \xF0\x9D\x90\x80 ﬁle"),
          longText.left(16384)})
        EXPECT_EQ(UnpackSnippetText(PackSnippetText(text)), text);
    EXPECT_TRUE(PackSnippetText(QString()).isEmpty());
    // Bytes that are no packed text, or a damaged one, give nothing rather than garbage.
    QByteArray damaged = PackSnippetText(longText.left(16384));
    damaged.truncate(damaged.size() / 2);
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not packed at all"), damaged})
        EXPECT_TRUE(UnpackSnippetText(bytes).isEmpty());
}

TEST(SearchWords, PageNamesAreTheViewersDocumentNames)
{
    AppPath = "/cd/";
    SetContentFolder("");
    struct Case {
        std::string indexName;
        PageKind kind;
        int rank;
        std::uint8_t language;
        DocKind docKind;
    };
    const Case cases[] = {
        {"cirrus", PageKind::DescriptionCZ, 0, lang_CZ, mode_description},
        {"cirrus", PageKind::DescriptionEN, 11, lang_EN, mode_description},
        {"cirrus", PageKind::Image, 35, lang_CZ, mode_image},
        {"sub\\cirrus", PageKind::Image, 1, lang_CZ, mode_image},
    };
    for (const Case &c : cases) {
        Language = c.language;
        EXPECT_EQ("/cd/data/" + PageFileName(c.indexName, c.kind, c.rank),
                  GetDocPath(c.indexName, c.docKind, c.rank));
    }
    Language = lang_CZ;
    EXPECT_EQ(PageFileName("../outside", PageKind::Image, 0), "");
    EXPECT_EQ(PageFileName("/etc/x", PageKind::Image, 0), "");
}

} // namespace
