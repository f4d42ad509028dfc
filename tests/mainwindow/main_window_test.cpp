/*
 * Drives the windows through tree clicks, button presses and keys, then reads back what the
 * document pane, the status panels, the buttons and the shared State say. start() builds the
 * windows from what lies in dir, so a test that needs its own table of contents or settings writes
 * them first, while globals such as Language and AppPath are changed after it. Where a box is
 * expected, the ModalWatcher is made before the action that raises it. Tests that loop over cases
 * end each round with restart() or TearDown(), so that the next start() begins afresh.
 */
#include "main_window_fixture.h"

#include "catalogue/content_tree.h"
#include "pane/document_pane.h"
#include "windows/content_tree_view.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace {

// The emphasis has two parts, a bold font and navy button text; a button with just one of them
// does not count.
bool emphasised(QPushButton *button)
{
    return button->font().bold() &&
           button->palette().color(QPalette::ButtonText) == QColor(0, 0, 128);
}

TEST_F(MainWindowTest, StartsOnTheTitlePageWithEverythingDisabled)
{
    start();
    EXPECT_EQ(shownFile(), "title.html");
    EXPECT_EQ(State.Url, dir.path() + "data/title.html");
    EXPECT_EQ(buttonStates(), "- - - - - -");
    EXPECT_TRUE(main->StatusPanel0->text().isEmpty());
    EXPECT_TRUE(main->StatusPanel1->text().isEmpty());
    EXPECT_FALSE(main->MI_View_Master->isVisible());
    // minimumSize() leaves the frame out, so its extent is added to compare with the outer 1000 x
    // 600.
    EXPECT_EQ(main->minimumSize() + frameExtent(main.get()), QSize(1000, 600)); // outside
    // English from the default settings: the tree shows the English captions.
    EXPECT_TRUE(indexOf("Tits").isValid());
}

TEST_F(MainWindowTest, MasterModeShowsTheMasterItem)
{
    start({"orvik", "quibex"});
    EXPECT_TRUE(main->MI_View_Master->isVisible());
    EXPECT_TRUE(main->windowTitle().endsWith(" :: master mode ::"));
}

TEST_F(MainWindowTest, PressingThroughATopic)
{
    start();
    clickNode("Tits");
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    EXPECT_EQ(buttonStates(), "D I - - 1 2");
    EXPECT_TRUE(emphasised(main->BB_docsD));
    EXPECT_FALSE(emphasised(main->BB_docsI));
    EXPECT_EQ(main->StatusPanel1->text(), "Tits");
    EXPECT_EQ(main->StatusPanel0->width(), main->tocWidth() + 1);

    press(main->BB_docsI);
    EXPECT_EQ(shownFile(), "birdsI0.html");
    EXPECT_EQ(buttonStates(), "D I < > 1 2");
    EXPECT_TRUE(emphasised(main->BB_docsI));
    EXPECT_FALSE(emphasised(main->BB_docsD));
    EXPECT_EQ(main->BB_docsI->text(), "images (1/5)");

    // The images form a ring: left from rank 0 goes to rank 4, shown as 5/5, and right from there
    // returns to rank 0. The caption counts from 1, the file name from 0.
    press(main->BB_ILeft);
    EXPECT_EQ(shownFile(), "birdsI4.html");
    EXPECT_EQ(main->BB_docsI->text(), "images (5/5)");
    press(main->BB_IRight);
    EXPECT_EQ(shownFile(), "birdsI0.html");
    press(main->BB_IRight);
    EXPECT_EQ(shownFile(), "birdsI1.html");

    press(main->BB_Video2);
    EXPECT_EQ(shownFile(), "birdsV1.avi");
    EXPECT_TRUE(emphasised(main->BB_docsI)); // the page kind stays emphasised
    press(main->BB_IRight);
    EXPECT_EQ(shownFile(), "birdsI2.html"); // on from the video's rank

    // Going back to the descriptions starts at rank 0 again, whatever rank the images had reached,
    // and takes the counter off the images button.
    press(main->BB_docsD);
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    EXPECT_EQ(buttonStates(), "D I - - 1 2");
    EXPECT_EQ(main->BB_docsI->text(), "images");
}

TEST_F(MainWindowTest, ButtonsFollowTheCounts)
{
    start();
    clickNode("Owl");
    press(main->BB_docsI);
    EXPECT_EQ(buttonStates(), "D I - - 1 -"); // one image: no arrows; one video
    clickNode("Empty");
    EXPECT_EQ(shownFile(), "emptyEN0.html"); // a missing first page is still asked for
    EXPECT_EQ(buttonStates(), "- - - - - -");
}

TEST_F(MainWindowTest, NoneTopicKeepsWhatIsShown)
{
    start();
    clickNode("Tits");
    clickNode("Birds");
    EXPECT_EQ(State.Mode, mode_none);
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    EXPECT_EQ(main->StatusPanel1->text(), "Tits");
    EXPECT_EQ(buttonStates(), "D I - - 1 2");
    press(main->BB_docsI); // still enabled, but the current topic has nothing
    EXPECT_EQ(shownFile(), "birdsEN0.html");
}

TEST_F(MainWindowTest, KeyboardMovesSelectNothingLoads)
{
    start();
    clickNode("Tits");
    main->treeView->setFocus();
    // Moving the selection leaves State.Node behind: the tree stands on owl while State still
    // holds birds, whose page stays shown. The two meet again at the next click.
    QTest::keyClick(main->treeView, Qt::Key_Down);
    // The lines below dereference the selected node, so the test stops here if there is none; the
    // message names the row the tree was on.
    ASSERT_NE(main->selectedNode(), nullptr)
        << main->treeView->currentIndex().data().toString().toStdString();
    EXPECT_EQ(main->selectedNode()->Data()->IndexName, "owl");
    EXPECT_EQ(shownFile(), "birdsEN0.html");
    EXPECT_EQ(State.Node->Data()->IndexName, "birds");
    // A click anywhere in the tree loads the selected node, even off the items.
    QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {},
                      QPoint(5, main->treeView->viewport()->height() - 5));
    EXPECT_EQ(State.Node->Data()->IndexName, "owl");
    EXPECT_EQ(shownFile(), "owlEN0.html");
}

TEST_F(MainWindowTest, DocumentsOutsideTheCollectionAreNeverOpened)
{
    // The page really exists beside data/, so its being refused comes from where it lies and not
    // from a missing file. The index name ../secret climbs out of data/ once the path is put
    // together.
    dir.write("secretEN0.html", "<p>beside data/, not in it</p>");
    dir.write("data/toc.txt", "10\t../secret\tVen\tOut\r\n");
    start();
    clickNode("Out");
    EXPECT_EQ(State.Url, dir.path() + "data/../secretEN0.html"); // the path is still made ...
    EXPECT_EQ(main->WebBrowser->showing(), DocumentPane::Showing::Notice); // ... but not opened
    EXPECT_EQ(buttonStates(), "- - - - - -");
}

TEST_F(MainWindowTest, ClickInAnEmptyTree)
{
    dir.write("data/toc.txt", "% nothing yet\r\n");
    start();
    QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(State.Mode, mode_none);
    EXPECT_EQ(shownFile(), "title.html");
}

TEST_F(MainWindowTest, MasterCommandOutsideMasterModeIsRefused)
{
    struct Case {
        std::uint8_t language;
        const char *text; // nullptr: no box at all
    } cases[] = {{lang_CZ, "Nedostatečné oprávnění."}, {lang_EN, "Not authorized."}, {2, nullptr}};
    for (const Case &c : cases) {
        start();
        // Set after start(), which takes the language from the settings. The value 2 is neither
        // Czech nor English, and for it the command is refused without a box.
        Language = c.language;
        ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
        QTest::keyClick(main.get(), Qt::Key_F7);
        if (c.text) {
            ASSERT_EQ(watcher.count(), 1) << int(c.language);
            EXPECT_EQ(watcher.boxes()[0].text, QString::fromUtf8(c.text));
        } else {
            EXPECT_EQ(watcher.count(), 0);
        }
        EXPECT_FALSE(master->isVisible());
        restart();
    }
}

TEST_F(MainWindowTest, F7InMasterModeOpensTheMasterWindow)
{
    start({"orvik", "quibex"});
    QTest::keyClick(main.get(), Qt::Key_F7);
    EXPECT_TRUE(master->isVisible());
}

TEST_F(MainWindowTest, F6OpensTheOptionsWindowOnce)
{
    start();
    QTest::keyClick(main.get(), Qt::Key_F6);
    EXPECT_TRUE(options->isVisible());
    QTest::keyClick(main.get(), Qt::Key_F6);
    // Counts visible top-level windows by object name, so a second options window made by the
    // second F6 would give 2.
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += w->isVisible() && w->objectName() == "Options_Form";
    EXPECT_EQ(shown, 1);
}

TEST_F(MainWindowTest, HintsChangeOnlyWhenTheTextChanges)
{
    start();
    main->setApplicationHint("choose topic");
    EXPECT_EQ(main->StatusPanel0->text(), "choose topic");
    clickNode("Tits"); // the refresh empties panel 0 ...
    EXPECT_TRUE(main->StatusPanel0->text().isEmpty());
    main->setApplicationHint("choose topic"); // ... and the same hint again does not bring it back
    EXPECT_TRUE(main->StatusPanel0->text().isEmpty());
    // The comparison is with the last hint given, not with the text in the panel. An empty hint
    // replaces the remembered one, so the same words after it count as a change.
    main->setApplicationHint("");
    main->setApplicationHint("choose topic");
    EXPECT_EQ(main->StatusPanel0->text(), "choose topic");
}

TEST_F(MainWindowTest, SettingsThatCannotBeWrittenAreReported)
{
    start();
    AppPath = dir.file("data/toc.txt/"); // below a regular file nothing can be created
    ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
    // The settings are written here. AppPath was changed after start(), so the windows still came
    // up from the real folder.
    main->FormDestroy();
    ASSERT_EQ(watcher.count(), 1);
    EXPECT_EQ(watcher.boxes()[0].caption, "orvik");
    EXPECT_EQ(
        watcher.boxes()[0].text,
        QString::fromStdString("Unable to write to " + dir.file("data/toc.txt/orvik.ini") + "."));
}

TEST_F(MainWindowTest, MissingTableOfContentsIsReportedOnceInTheSettingsLanguage)
{
    struct Case {
        const char *ini;
        const char *text;
    } cases[] = {{"[Main]\nlanguage=0\n", "Soubor obsahu (toc.txt) nebyl nalezen."},
                 {"", "Table of contents (toc.txt) has not been found."},
                 {"[Main]\nlanguage=-1\n", nullptr}};
    for (const Case &c : cases) {
        // The test framework has already run SetUp() once and runs TearDown() after the last
        // round, so both have to bear being called again. SetUp() also writes the collection anew,
        // with the toc.txt that the round before removed.
        SetUp();
        QFile::remove(QString::fromStdString(dir.file("data/toc.txt")));
        dir.write("orvik.ini", c.ini);
        ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
        start();
        ASSERT_EQ(watcher.count(), c.text ? 1 : 0) << c.ini;
        if (c.text) {
            EXPECT_EQ(watcher.boxes()[0].text, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(main->contentTree().Count(), 0);
        EXPECT_EQ(shownFile(), "title.html");
        TearDown();
    }
}

} // namespace
