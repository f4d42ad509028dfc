// Links in pages, Back and Forward and the page menu on the real windows: the tree, the buttons
// and the status bar always tell what the pane shows.
#include "main_window_fixture.h"

#include "catalogue/content_tree.h"
#include "pane/document_pane.h"
#include "platform/desktop_opener.h"
#include "support/page_script.h"
#include "support/recording_opener.h"
#include "windows/content_tree_view.h"
#include "windows/options_unit.h"
#include "windows/radio_group.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

namespace {

// Adds to the main window fixture pages with real links and an opener that records what would go
// to the desktop. Tests either click a link in the page with follow(), which takes the browser's
// whole path, or report one with ask(), which starts at the pane's signal and needs no such link
// in a page.
class LinksTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The ids are what follow() looks for. The three links cover another page of the same
        // topic, a picture of another topic and the title page, which belongs to none.
        dir.write("data/birdsEN0.html", "<p><a id=next href=birdsEN1.html>next</a></p>"
                                        "<p><a id=owl href=owlI0.html>owl picture</a></p>"
                                        "<p><a id=title href=title.html>title</a></p>");
        dir.write("data/title.html", "<p><a id=tits href=birdsEN0.html>Tits</a></p>");
        // From here on, files and addresses meant for the desktop reach the recorder and start no
        // application.
        SetDocumentOpener(&opener);
    }
    void TearDown() override
    {
        // The opener is a member of the fixture, so the program must let go of its address before
        // the fixture is destroyed.
        SetDocumentOpener(nullptr);
        MainWindowTest::TearDown();
    }

    QWebEngineView *view() const { return main->WebBrowser->webView(); }
    // Waits until the pane shows file and has it loaded.
    bool showsLoaded(const std::string &file)
    {
        // shownFile() changes as soon as the pane is told what to show, while the browser catches
        // up later; so the address and the end of loading are checked too. The path is compared
        // with the bare file name, which fits only pages directly in the collection: for
        // more/cs/plain.html this would never become true.
        return QTest::qWaitFor(
            [&] {
                return shownFile() == file &&
                       view()->url().path() == QString::fromStdString("/" + file) &&
                       !view()->page()->isLoading();
            },
            EngineTimeout);
    }
    // Clicks the link with id in the shown page, as a reader does.
    void follow(const char *id, const std::string &file)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; the id or file
        // name in the message tells which step failed.
        ASSERT_TRUE(ClickElement(view(), QString::fromLatin1(id), [&] {
            return shownFile() == file;
        })) << id;
        ASSERT_TRUE(showsLoaded(file)) << file;
    }
    // A link the page asked for, as the pane reports it.
    void ask(const char *url, LinkOrigin origin = LinkOrigin::Click)
    {
        // The slots run before emit returns, so a test can check the windows right after the call
        // without waiting for the browser.
        emit main->WebBrowser->navigationAsked(QUrl(QString::fromLatin1(url)), origin);
    }
    ContentNode *selected() const { return main->selectedNode(); }

    RecordingOpener opener;
};

TEST_F(LinksTest, ALinkToPageTwoThenTheLanguageLandsOnPageTwoOfTheOther)
{
    start();
    clickNode("Tits");
    // The link can be clicked only once its page is in the browser, so the load is awaited first.
    ASSERT_TRUE(showsLoaded("birdsEN0.html"));
    follow("next", "birdsEN1.html");
    EXPECT_EQ(State.Mode, mode_description);
    EXPECT_EQ(State.DocRank, 1);
    EXPECT_EQ(State.Node->Data()->IndexName, "birds");

    // The rank is kept and only the language part of the name changes: birdsEN1.html becomes
    // birdsCZ1.html, not the first Czech page.
    QTest::mouseClick(options->RG_Language->itemButton(0), Qt::LeftButton);
    EXPECT_EQ(shownFile(), "birdsCZ1.html");
    EXPECT_EQ(main->StatusPanel1->text(), QString::fromUtf8("Sýkorky"));
}

TEST_F(LinksTest, ALinkToAnotherTopicsPictureMovesEverything)
{
    start();
    // Collapsed first, so that selecting the linked topic cannot rely on its branch being open
    // already.
    main->treeView->collapseAll();
    clickNode("Tits");
    ask("orvik://data/owlI0.html");
    EXPECT_EQ(shownFile(), "owlI0.html");
    EXPECT_EQ(State.Node->Data()->IndexName, "owl");
    EXPECT_EQ(State.Mode, mode_image);
    EXPECT_EQ(State.DocRank, 0);
    EXPECT_EQ(selected(), State.Node);
    // The owl has one image, so both arrows are off, and one video, so only the first video button
    // is on.
    EXPECT_EQ(buttonStates(), "D I - - 1 -");
    EXPECT_EQ(main->BB_docsI->text(), "images (1/1)");
    EXPECT_EQ(main->StatusPanel1->text(), "Owl");
    // A video of another topic: its first page kind, the video's rank.
    ask("orvik://data/birdsV1.avi");
    // A video has no mode of its own: the number in birdsV1.avi becomes the rank, and the mode is
    // description.
    EXPECT_EQ(shownFile(), "birdsV1.avi");
    EXPECT_EQ(State.Mode, mode_description);
    EXPECT_EQ(State.DocRank, 1);
    EXPECT_TRUE(main->BB_docsD->font().bold());

    // From the title page a topic's page is that topic's, with its buttons.
    ask("orvik://data/title.html");
    EXPECT_EQ(State.Mode, mode_titlePage);
    EXPECT_EQ(selected(), nullptr);
    EXPECT_EQ(buttonStates(), "- - - - - -");
    EXPECT_TRUE(main->StatusPanel1->text().isEmpty());
    ask("orvik://data/birdsEN0.html");
    EXPECT_EQ(selected(), State.Node);
    // The arrows step through images only, so they stay off for a description even though the
    // topic has a second one.
    EXPECT_EQ(buttonStates(), "D I - - 1 2");
}

// A page that is no topic's document is named in the status bar by its title once it has loaded,
// by its file name before that and when it has none; never by its path in the collection.
TEST_F(LinksTest, APageOfNoTopicIsNamedByItsTitleOrItsFileName)
{
    // The charset is declared because the title has letters outside ASCII, which could otherwise
    // be decoded wrongly.
    dir.write("data/more/cs/glossary.html",
              "<!doctype html><meta charset=utf-8><title>Slovníček pojmů</title><p>text</p>");
    dir.write("data/more/cs/plain.html", "<p>no title</p>");
    dir.write("data/more/cs/cloud.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>");
    start();
    clickNode("Tits");
    const struct {
        const char *url;
        const char *file;
        const char *shown;
    } cases[] = {{"orvik://data/more/cs/glossary.html", "glossary.html", "Slovníček pojmů"},
                 {"orvik://data/more/cs/plain.html", "plain.html", "plain.html"},
                 {"orvik://data/more/cs/cloud.svg", "cloud.svg", "cloud.svg"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url);
        ask(c.url);
        EXPECT_EQ(State.Mode, mode_none);
        // Loading runs on its own, so the title may or may not have arrived by now; either the
        // file name or the final text is right at this point.
        const QString first = main->StatusPanel1->text();
        EXPECT_TRUE(first == c.file || first == QString::fromUtf8(c.shown)) << first.toStdString();
        EXPECT_EQ(shownFile(), c.file);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // For plain.html and cloud.svg the text is right from the start, so waiting for
                // the end of loading is what shows that the browser does not replace it with
                // something else.
                return !view()->page()->isLoading() &&
                       main->StatusPanel1->text() == QString::fromUtf8(c.shown);
            },
            EngineTimeout))
            << main->StatusPanel1->text().toStdString();
    }
    // A topic again: its caption, and a late title of the page before does not replace it.
    clickNode("Owl");
    EXPECT_EQ(main->StatusPanel1->text(), "Owl");
}

TEST_F(LinksTest, BackAndForwardWalkThroughWhatWasSeen)
{
    // The title page shown at the start is the first entry. The history then reads title.html,
    // birdsEN0.html, birdsI0.html, birdsI1.html, owlEN0.html, and the steps below walk it to its
    // beginning and back.
    start();
    clickNode("Tits");
    press(main->BB_docsI);
    press(main->BB_IRight);
    clickNode("Owl");
    ASSERT_EQ(shownFile(), "owlEN0.html");

    QTest::keyClick(main.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownFile(), "birdsI1.html");
    // Going back restores the mode and rank along with the page: birdsI1.html has rank 1 and is
    // counted as 2 of 5.
    EXPECT_EQ(main->BB_docsI->text(), "images (2/5)");
    EXPECT_EQ(main->StatusPanel1->text(), "Tits");
    EXPECT_EQ(selected()->Data()->IndexName, "birds");
    QTest::keyClick(main.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownFile(), "birdsI0.html");
    // The mouse's back button, over the document.
    QTest::mouseClick(main->WebBrowser, Qt::BackButton);
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    QTest::keyClick(main.get(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownFile(), "title.html");
    EXPECT_EQ(buttonStates(), "- - - - - -");
    EXPECT_EQ(selected(), nullptr);

    // Sent to the viewport, the widget that receives the mouse in a scrolling view. The button has
    // to work over the tree as well as over the document.
    QTest::mouseClick(main->treeView->viewport(), Qt::ForwardButton);
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    // Three steps lead from birdsEN0.html to owlEN0.html. The fourth press has nowhere to go and
    // must leave the page as it is.
    QTest::keyClick(main.get(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(main.get(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(main.get(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(main.get(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shownFile(), "owlEN0.html");
}

TEST_F(LinksTest, FilesAndAddressesForTheDesktop)
{
    dir.write("data/orvik_en.pdf", "%PDF-1.4");
    dir.write("data/atlas.pdf", "%PDF-1.4");
    start();
    clickNode("Tits");
    ask("orvik://data/atlas.pdf");
    ask("mailto:editor@example.org");
    ask("https://example.org/clouds");
    // Only the origin differs from the address before it: a click is handed to the desktop, a
    // redirect is not, and so it is missing from the recorded addresses below.
    ask("https://example.org/redirected", LinkOrigin::Redirect);
    // The recorder gets the file's real path on the disk, not the orvik: address the page used.
    EXPECT_EQ(opener.files, std::vector<std::string>{dir.file("data/atlas.pdf")});
    EXPECT_EQ(opener.uris, (std::vector<std::string>{"mailto:editor@example.org",
                                                     "https://example.org/clouds"}));
    // The desktop's business leaves what is shown as it was; a refused one shows the notice.
    EXPECT_EQ(State.Mode, mode_none);
    EXPECT_EQ(main->WebBrowser->showing(), DocumentPane::Showing::Notice);
    EXPECT_EQ(main->StatusPanel1->text(), "https://example.org/redirected");

    // Each row sets the answer the opener gives, the link asked for and the language, with the
    // message expected. The wording depends on the link as well as on the answer: FileNotFound
    // speaks of the help file for orvik_en.pdf but names gone.pdf.
    struct Case {
        OpenResult answer;
        const char *url;
        std::uint8_t language;
        const char *message;
    } cases[] = {
        {OpenResult::NoApplication, "orvik://data/atlas.pdf", lang_EN,
         "can not find application associated with *.pdf extension"},
        {OpenResult::NoApplication, "orvik://data/atlas.pdf", lang_CZ,
         "nebyl nalezen program asociovaný s příponou *.pdf"},
        {OpenResult::FileNotFound, "orvik://data/orvik_en.pdf", lang_EN, "can not find help file"},
        {OpenResult::FileNotFound, "orvik://data/gone.pdf", lang_CZ,
         "soubor gone.pdf nebyl nalezen"},
        {OpenResult::NoApplication, "mailto:a@example.org", lang_EN,
         "can not find application for mailto: links"},
        {OpenResult::OtherFailure, "https://example.org/", lang_CZ,
         "odkaz https://example.org/ se nepodařilo otevřít"},
    };
    for (const Case &c : cases) {
        // Set directly, without the options window, since the message is put together in the
        // language current when the link fails.
        Language = c.language;
        opener.answer = c.answer;
        // A new watcher for each row, so the count of one belongs to this link alone.
        ModalWatcher boxes;
        ask(c.url);
        ASSERT_EQ(boxes.count(), 1) << c.url;
        EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.message)) << c.url;
    }
}

TEST_F(LinksTest, ARightClickOpensThePageMenuInTheCurrentLanguage)
{
    start();
    clickNode("Tits");
    ASSERT_TRUE(showsLoaded("birdsEN0.html"));
    for (const std::uint8_t language : {lang_CZ, lang_EN}) {
        QTest::mouseClick(options->RG_Language->itemButton(language), Qt::LeftButton);
        // Changing the language loads the page again under its other name; the menu is tried only
        // on the page that has finished loading.
        ASSERT_TRUE(showsLoaded(language == lang_CZ ? "birdsCZ0.html" : "birdsEN0.html"));
        // The browser takes its input in an inner widget, not in the view itself. It is fetched
        // anew in each round, as it may change with a load.
        QWidget *target = view()->focusProxy();
        ASSERT_TRUE(target);
        QMenu *menu = nullptr;
        // The page may not react to input yet even when it is loaded, so the outer wait repeats
        // the right click. The inner one gives the menu half a second to appear each time, because
        // the browser answers later and not within the call.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QTest::mouseClick(target, Qt::RightButton, {}, QPoint(300, 300));
                QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300),
                                        target->mapToGlobal(QPoint(300, 300)));
                QApplication::sendEvent(target, &event);
                return QTest::qWaitFor(
                    [&] {
                        // The cast gives null for no popup and for a popup that is not a menu, and
                        // the wait goes on in both cases.
                        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                        return menu != nullptr;
                    },
                    500);
            },
            EngineTimeout));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName(), "pageMenu");
        EXPECT_EQ(menu->actions().first()->text(), language == lang_CZ ? "Zpět" : "Back");
        // The title page from the start lies behind this one, so there is something to go back to.
        EXPECT_TRUE(menu->actions().first()->isEnabled());
        // Closed before the next round, which would otherwise find this menu, still in the old
        // language, as the active popup.
        menu->close();
    }
}

} // namespace
