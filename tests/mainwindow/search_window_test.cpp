// The search window on the real windows: results as the reader types, and a result opened as the
// tree, the buttons and the marks in the page show it, in both languages.
#include "main_window_fixture.h"

#include "catalogue/content_tree.h"
#include "pane/document_pane.h"
#include "support/page_script.h"
#include "windows/options_unit.h"
#include "windows/radio_group.h"
#include "windows/search_result_list.h"
#include "windows/search_unit.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

namespace {

// Adds pages with known sentences to the collection, a second description in each language and an
// owl image page, and helpers that wait for results, which arrive some time after the typing.
class SearchWindowTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        // The collection has to be written first; these pages are then added to it or replace the
        // ones it holds.
        MainWindowTest::SetUp();
        dir.write("data/birdsCZ1.html",
                  "<meta charset=utf-8><p>Sýkorky hnízdí v dutinách stromů a budkách.</p>");
        dir.write("data/birdsEN1.html", "<p>Tits nest in tree hollows and nest boxes.</p>");
        dir.write("data/owlI0.html", "<meta charset=utf-8><p>Sova pálená v dutině stromu.</p>");
    }
    void typeQuery(const char *text)
    {
        // Without the clear, the new query would be appended to the last one. The keys go in one
        // by one, so the search sees each stage of the word.
        Search_Form->E_Query->clear();
        QTest::keyClicks(Search_Form->E_Query, QString::fromUtf8(text));
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < Search_Form->LB_Results->count(); ++i)
            texts << Search_Form->LB_Results->item(i)->text();
        return texts;
    }
    // Results come later than the keys, so the list is read again until the row turns up; false
    // means it did not within EngineTimeout.
    bool shows(const char *row)
    {
        return QTest::qWaitFor([&] { return rows().contains(QString::fromUtf8(row)); },
                               EngineTimeout);
    }
    // Counts the mark elements that the search has put into the page now loaded.
    int marks() const
    {
        return Evaluate(main->WebBrowser->webView(),
                        "document.querySelectorAll('mark[data-orvik-find]').length")
            .toInt();
    }
};

TEST_F(SearchWindowTest, FindsTopicsAndPagesAndOpensThem)
{
    dir.write("orvik.ini", "[Main]\nlanguage=0\n");
    start();
    EXPECT_EQ(main->MI_View_Search->text(), QString::fromUtf8("Hledat…"));
    EXPECT_EQ(main->MI_View_Search->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    QTest::keyClick(main.get(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Search_Form);
    EXPECT_TRUE(Search_Form->isVisible());
    EXPECT_EQ(Search_Form->windowTitle(), QString::fromUtf8("Hledání"));

    // Without diacritics, in any case, as the start of a word.
    typeQuery("SYKOR");
    ASSERT_TRUE(shows("Sýkorky, téma")) << rows().join('|').toStdString();
    typeQuery("dutin");
    ASSERT_TRUE(shows("Sýkorky, popis 2: Sýkorky hnízdí v dutinách stromů a budkách."))
        << rows().join('|').toStdString();
    EXPECT_TRUE(shows("Sova, obrázek 1: Sova pálená v dutině stromu."));
    EXPECT_EQ(rows().first(),
              QString::fromUtf8("Sýkorky, popis 2: Sýkorky hnízdí v dutinách stromů a budkách."));
    // The window says what the list holds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Search_Form->L_Status->text() == QString::fromUtf8("0 témat, 2 stránky"); },
        EngineTimeout))
        << Search_Form->L_Status->text().toStdString();

    QTest::keyClick(Search_Form->E_Query, Qt::Key_Return);
    ASSERT_TRUE(State.Node);
    EXPECT_EQ(State.Node->Data()->IndexName, "birds");
    EXPECT_EQ(State.Mode, mode_description);
    EXPECT_EQ(State.DocRank, 1);
    EXPECT_EQ(shownFile(), "birdsCZ1.html");
    EXPECT_EQ(main->selectedNode(), State.Node);
    EXPECT_EQ(buttonStates(), "D I - - 1 2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 1; }, EngineTimeout));

    // Down in the field moves in the list; the image page opens in image mode.
    QTest::keyClick(Search_Form->E_Query, Qt::Key_Down);
    QTest::keyClick(Search_Form->E_Query, Qt::Key_Return);
    EXPECT_EQ(shownFile(), "owlI0.html");
    EXPECT_EQ(State.Mode, mode_image);
    EXPECT_EQ(main->BB_docsI->text(), QString::fromUtf8("obrázky (1/1)"));

    typeQuery("xyzzy");
    EXPECT_TRUE(shows("Nic nenalezeno"));

    // In English the captions and kinds follow, while the window is open.
    typeQuery("hollow");
    QTest::mouseClick(options->RG_Language->itemButton(1), Qt::LeftButton);
    EXPECT_EQ(Search_Form->windowTitle(), "Search");
    EXPECT_EQ(main->MI_View_Search->text(), QString::fromUtf8("Search…"));
    ASSERT_TRUE(shows("Tits, description 2: Tits nest in tree hollows and nest boxes."))
        << rows().join('|').toStdString();
    Search_Form->LB_Results->setCurrentRow(0);
    QTest::mouseClick(
        Search_Form->LB_Results->viewport(), Qt::LeftButton, {},
        Search_Form->LB_Results->visualItemRect(Search_Form->LB_Results->item(0)).center());
    EXPECT_EQ(shownFile(), "birdsEN1.html");

    QTest::keyClick(Search_Form, Qt::Key_Escape);
    EXPECT_FALSE(Search_Form->isVisible());
}

TEST_F(SearchWindowTest, EndingWhileTheIndexIsMadeEndsSearchBeforeTheTree)
{
    // Search's threads read the tree's own records: the main window ends its search service
    // before its tree goes (a sanitizer build sees any read of a tree that went first).
    std::string toc = "% many topics\r\n";
    for (int i = 0; i < 5000; ++i)
        toc += "10\tt" + std::to_string(i) + "\tT\xE9ma " + std::to_string(i) + "\tTopic " +
               std::to_string(i) + "\r\n";
    dir.write("data/toc.txt", toc);
    start();
    QTest::keyClick(main.get(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_TRUE(Search_Form);
    typeQuery("tema");
    main->FormDestroy();
    dropWindows();
    EXPECT_FALSE(main);
}

// What a screen reader hears of the search: the status line read by what it shows, and its
// changes told through the description of the field and the list a reader is in, without a word
// at every page the index takes in.
TEST_F(SearchWindowTest, TheStatusLineIsReadAndItsChangesReachScreenReaders)
{
    dir.write("orvik.ini", "[Main]\nlanguage=0\n");
    start();
    main->MI_View_Search->trigger();
    ASSERT_TRUE(Search_Form);
    QAccessibleInterface *status = QAccessible::queryAccessibleInterface(Search_Form->L_Status);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Description), QString::fromUtf8("Stav hledání"));
    const auto heard = [] { return Search_Form->E_Query->accessibleDescription(); };

    typeQuery("xyzzy");
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text(QAccessible::Name) == "Nic nenalezeno"; },
                                EngineTimeout))
        << status->text(QAccessible::Name).toStdString();
    EXPECT_EQ(heard(), "Nic nenalezeno");
    EXPECT_EQ(Search_Form->LB_Results->accessibleDescription(), "Nic nenalezeno");

    typeQuery("dutin");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return status->text(QAccessible::Name).contains(QString::fromUtf8("stránk")); },
        EngineTimeout))
        << status->text(QAccessible::Name).toStdString();
    EXPECT_EQ(heard(), status->text(QAccessible::Name));

    // Indexing: told when it starts and when it ends, shown at every step.
    QTest::keyClick(Search_Form->E_Query, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Search_Form->E_Query, Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor([] { return Search_Form->L_Status->text().isEmpty(); }));
    Search_Form->showProgress(1200, 3000);
    const QString indexing = QString::fromUtf8("Indexuji 1\u00a0200 / 3\u00a0000 stránek…");
    EXPECT_EQ(Search_Form->L_Status->text(), indexing);
    EXPECT_EQ(heard(), indexing);
    Search_Form->showProgress(1500, 3000);
    EXPECT_EQ(status->text(QAccessible::Name),
              QString::fromUtf8("Indexuji 1\u00a0500 / 3\u00a0000 stránek…"));
    EXPECT_EQ(heard(), indexing);
    Search_Form->showProgress(3000, 3000);
    EXPECT_EQ(status->text(QAccessible::Name), QString::fromUtf8("Stav hledání")); // says nothing
    EXPECT_EQ(heard(), "");

    // The clear buttons of both fields have a name.
    for (auto *button : Search_Form->E_Query->findChildren<QToolButton *>())
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name),
                  "Vymazat text");
}

TEST(SearchCounts, SayHowManyTopicsAndPagesMatchInEachLanguage)
{
    struct Case {
        std::uint8_t language;
        int topics, pages;
        bool moreThan;
        const char *text;
    };
    const Case cases[] = {
        {lang_CZ, 12, 180, false, "12 témat, 180 stránek"},
        {lang_CZ, 1, 1, false, "1 téma, 1 stránka"},
        {lang_CZ, 3, 4, false, "3 témata, 4 stránky"},
        {lang_CZ, 0, 1000, true, "0 témat, více než 1\u00A0000 stránek"}, // a fixed space
        {lang_EN, 12, 180, false, "12 topics, 180 pages"},
        {lang_EN, 1, 1, false, "1 topic, 1 page"},
        {lang_EN, 2, 1000, true, "2 topics, more than 1,000 pages"},
        {7, 3, 1234, false, "3 topics, 1,234 pages"}, // any other value reads as English
    };
    const std::uint8_t before = Language;
    for (const Case &c : cases) {
        Language = c.language;
        SearchResults results;
        results.topicsMatched = c.topics;
        results.pagesMatched = c.pages;
        results.pagesMoreThan = c.moreThan;
        EXPECT_EQ(MatchCounts(results), QString::fromUtf8(c.text)) << c.text;
    }
    Language = before;
}

TEST(SearchCounts, ACutListEndsInARowThatAsksForMore)
{
    SearchResults results;
    results.topicsMatched = 30;
    results.pagesMatched = 0;
    for (int i = 0; i < 20; ++i)
        results.hits.push_back({HitKind::Topic, i, 0, {QStringLiteral("T"), {}}, {}});
    EXPECT_TRUE(ResultsCut(results));
    SearchResultList list;
    list.showResults(results, {}, ResultsCut(results));
    ASSERT_EQ(list.count(), 21);
    EXPECT_TRUE(list.isMoreRow(20));
    EXPECT_FALSE(list.isMoreRow(19));
    EXPECT_EQ(list.hitAt(20), nullptr);
    results.topicsMatched = 20;
    EXPECT_FALSE(ResultsCut(results));
}

} // namespace
