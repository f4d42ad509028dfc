// What search finds and in what order: word forms in both languages, the current language only,
// stop words, compatibility forms, how close the words stand, counts, snippets from the index.

#include "search/search_engine.h"
#include "search/word_stems.h"

#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string page(const char *title, const char *body)
{
    return std::string("<html><head><meta charset=\"utf-8\"><title>") + title +
           "</title></head><body>" + body + "</body></html>";
}

class SearchRanking : public testing::Test {
  protected:
    SearchRanking()
    {
        content.write("layersCZ0.html", page("Vrstvy", "<p>Obrázek má několik vrstev.</p>"));
        content.write("layersEN0.html", page("Layers", "<p>An image has several layers.</p>"));
        content.write("maskCZ0.html",
                      page("Maska", "<p>Maska vrstvy skryje část obrázku ve vrstvách.</p>"));
        content.write("maskEN0.html",
                      page("Mask", "<p>The layer mask hides part of the image. Adding a mask "
                                   "added nothing.</p>"));
        content.write("toolsCZ0.html",
                      page("Nástroje", "<p>Nástroj pro výběr a vrstva nahoře.</p>"));
        content.write("toolsEN0.html",
                      page("Tools", "<p>The \xEF\xAC\x81le tools, far apart: layer of tools, "
                                    "one two three four five six seven, mask.</p>"));
    }

    SearchTopics topics() const
    {
        return {{0, "layers", QStringLiteral("Vrstvy"), QStringLiteral("Layers")},
                {1, "mask", QStringLiteral("Maska vrstvy"), QStringLiteral("Layer Mask")},
                {2, "tools", QStringLiteral("Nástroje"), QStringLiteral("Tools")}};
    }

    std::unique_ptr<SearchEngine> engine() const
    {
        auto made = std::make_unique<SearchEngine>(topics());
        made->openIndex(QString::fromStdString(content.path()),
                        QString::fromStdString(cache.path() + "index"));
        made->update({}, nullptr, 2);
        return made;
    }

    // "kind topic" per hit: "T1" for the caption of topic 1, "D1" for its description page.
    static std::vector<std::string> hits(const SearchEngine &engine, const char *query,
                                         std::uint8_t language)
    {
        std::vector<std::string> out;
        for (const SearchHit &hit : engine.search(QString::fromUtf8(query), language).hits)
            out.push_back(std::string(1, "TDI"[int(hit.kind)]) + std::to_string(hit.topic));
        return out;
    }

    TempFolder content;
    TempFolder cache;
};

using Hits = std::vector<std::string>;

TEST(WordStems, CzechByTheDictionaryEnglishBySnowball)
{
    ASSERT_TRUE(CzechStemsAvailable()) << "hunspell-cs is missing (scripts/setup installs it)";
    EXPECT_EQ(WordStems(u"vrstvách", StemLanguage::Czech), QStringList{"vrstva"});
    EXPECT_EQ(WordStems(u"Nástroje", StemLanguage::Czech), QStringList{"nastroj"});
    EXPECT_EQ(WordStems(u"vrstva", StemLanguage::Czech), QStringList{}); // its own stem
    EXPECT_EQ(WordStems(u"added", StemLanguage::English), QStringList{"ad"});
    EXPECT_EQ(WordStems(u"Adding", StemLanguage::English), QStringList{"ad"});
    EXPECT_EQ(WordStems(u"xqzw", StemLanguage::Czech), QStringList{});
    EXPECT_EQ(WordStems(u"", StemLanguage::English), QStringList{});
}

TEST_F(SearchRanking, OtherFormsFindTheirPagesBelowWhatMatchesAsWritten)
{
    const auto search = engine();
    // "vrstvy", "vrstvách", "vrstev", "vrstva" find each other; a caption that holds the word
    // as written comes first, then one holding another form.
    EXPECT_EQ(hits(*search, "vrstvách", 0), (Hits{"T0", "T1", "D1", "D0", "D2"}));
    EXPECT_EQ(hits(*search, "vrstvach", 0), (Hits{"T0", "T1", "D1", "D0", "D2"})); // no diacritics
    EXPECT_EQ(hits(*search, "nástroj", 0), (Hits{"T2", "D2"}));
    EXPECT_EQ(hits(*search, "adding", 1), (Hits{"D1"}));
    EXPECT_EQ(hits(*search, "add", 1), (Hits{"D1"})); // a start, as before
    // As written beats another form only: "maska" is written on the mask page, "vrstvy" only
    // in another form on the tools page.
    const Hits mask = hits(*search, "vrstvy", 0);
    ASSERT_GE(mask.size(), 3u);
    EXPECT_EQ(Hits(mask.begin(), mask.begin() + 2), (Hits{"T0", "T1"}));
}

TEST_F(SearchRanking, OnlyTheCurrentLanguagesCaptionsAndPagesMatch)
{
    const auto search = engine();
    // Neither the other language's captions (every page row holds its topic's) nor its pages.
    EXPECT_EQ(hits(*search, "maska", 1), Hits{});
    EXPECT_EQ(hits(*search, "nastroje", 1), Hits{});
    EXPECT_EQ(hits(*search, "layer", 0), Hits{});
    EXPECT_EQ(hits(*search, "several", 0), Hits{});
}

TEST_F(SearchRanking, StopWordsAddRankButRemoveNothing)
{
    const auto search = engine();
    // "the" is in no caption: the captions still answer; the page holding it ranks higher.
    EXPECT_EQ(hits(*search, "the layer mask", 1), (Hits{"T1", "D1", "D2"}));
    EXPECT_EQ(hits(*search, "the", 1), (Hits{"D1", "D2"})); // nothing else asked: required
}

TEST_F(SearchRanking, CompatibilityFormsMatchTheirPlainLetters)
{
    const auto search = engine();
    EXPECT_EQ(hits(*search, "file", 1), (Hits{"D2"}));
    EXPECT_EQ(hits(*search, "\xEF\xAC\x81le", 1), (Hits{"D2"})); // the ligature typed
    EXPECT_EQ(hits(*search, "\xEF\xBC\xB4\xEF\xBC\xAF\xEF\xBC\xAF\xEF\xBC\xAC\xEF\xBC\xB3", 1),
              (Hits{"T2", "D2"})); // full-width "TOOLS"
}

TEST_F(SearchRanking, WordsCloseTogetherComeFirst)
{
    const auto search = engine();
    // Both pages hold "layer" and "mask"; the mask page as a phrase, the tools page far apart.
    EXPECT_EQ(hits(*search, "layer mask", 1), (Hits{"T1", "D1", "D2"}));
}

TEST_F(SearchRanking, OwnTextRanksAboveLinkListsWhichStillFindTheirPages)
{
    // "brushes" only in the navigation and link lists of the layers and tools pages (shorter
    // pages, which rank first among equals), in the mask page's own text.
    content.write("layersEN0.html",
                  page("Layers", "<div class=\"navheader\"><a href=\"b.html\">Brushes</a></div>"
                                 "<p>An image has layers.</p>"));
    content.write("maskEN0.html",
                  page("Mask", "<nav><a href=\"b.html\">Brushes</a> <a href=\"p.html\">Pencils"
                               "</a></nav><p>The mask takes brushes too, and it keeps every "
                               "stroke apart from the image below it.</p>"));
    content.write("toolsEN0.html",
                  page("Tools", "<p>Tools.</p><ul><li><a href=\"b.html\">Brushes</a><li>"
                                "<a href=\"p.html\">Pencils</a></ul>"));
    const auto search = engine();
    for (const char *query : {"brushes", "brush", "brus"}) {
        const SearchResults results = search->search(QString::fromUtf8(query), 1);
        ASSERT_EQ(results.hits.size(), 3u) << query;
        EXPECT_EQ(results.hits[0].topic, 1) << query;
        // The snippet comes from the page's own text, not from its navigation before it.
        EXPECT_TRUE(results.hits[0].snippet.text.startsWith(QStringLiteral("The mask takes")))
            << query << " " << results.hits[0].snippet.text.toStdString();
    }
    // A page with its words in link lists only still shows them in its snippet.
    const SearchResults pencils = search->search(QStringLiteral("pencils"), 1);
    ASSERT_EQ(pencils.hits.size(), 2u);
    for (const SearchHit &hit : pencils.hits)
        EXPECT_TRUE(hit.snippet.text.contains(QStringLiteral("Pencils")));
}

TEST_F(SearchRanking, CountsSayWhatMatchesAndSnippetsComeFromTheIndex)
{
    const auto search = engine();
    SearchResults results = search->search(QStringLiteral("vrstva"), 0, 1);
    EXPECT_EQ(results.topicsMatched, 2) << hits(*search, "vrstva", 0).size();
    EXPECT_EQ(results.pagesMatched, 3);
    EXPECT_FALSE(results.pagesMoreThan);
    ASSERT_EQ(results.hits.size(), 2u); // one topic and one page asked for
    // The pages are gone from the folder: the snippet is the index's own copy.
    for (const char *file : {"layersCZ0.html", "maskCZ0.html", "toolsCZ0.html"})
        ASSERT_TRUE(QFile::remove(QString::fromStdString(content.file(file))));
    results = search->search(QStringLiteral("vrstva"), 0);
    ASSERT_EQ(results.hits.size(), 5u);
    // As written first (the tools page), then the other forms.
    EXPECT_EQ(results.hits[2].snippet.text,
              QString::fromUtf8("Nástroj pro výběr a vrstva nahoře."));
    const MarkedText &snippet = results.hits[3].snippet;
    EXPECT_EQ(snippet.text, QString::fromUtf8("Maska vrstvy skryje část obrázku ve vrstvách."));
    ASSERT_EQ(snippet.marks.size(), 2);
    EXPECT_EQ(snippet.text.mid(snippet.marks[0].first, snippet.marks[0].second), "vrstv");
}

} // namespace
