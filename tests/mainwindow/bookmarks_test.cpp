// Bookmarks on the real windows: Ctrl+D, the menu in both languages, opening through the
// navigation commands, the window that renames, removes and reorders, gone topics and pages,
// and the list after a restart.
#include "main_window_fixture.h"

#include "catalogue/content_tree.h"
#include "pane/document_pane.h"
#include "viewer/bookmarks.h"
#include "windows/options_unit.h"
#include "windows/radio_group.h"
#include "windows/reading/bookmarks_window.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Lets GoogleTest print a failed QString comparison as quoted text. It has to stand in the global
// namespace, where QString lives: the lookup goes by the argument's type and would not find it in
// the unnamed namespace below.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class BookmarksTest : public MainWindowTest {
  protected:
    QMenu *menu() const { return main->findChild<QMenu *>("MI_Bookmarks"); }
    void editBookmarks() const { main->findChild<QAction *>("MI_Bookmarks_Edit")->trigger(); }
    // The menu's bookmark items as the reader sees them, after Add and Edit.
    QStringList menuItems() const
    {
        // Emitting aboutToShow stands in for opening the menu, so the list is brought up to date
        // without a popup on the screen.
        emit menu()->aboutToShow();
        QStringList items;
        // The first three actions are not bookmarks. With no bookmarks the rest is still one item,
        // "(no bookmarks)".
        const QList<QAction *> actions = menu()->actions();
        for (QAction *action : actions.mid(3))
            items << action->text();
        return items;
    }
    void openItem(int i) const
    {
        // The action is looked up only after the signal, because the refresh may replace the
        // actions. openItem(1) triggers the action at index 4; i must be within the list.
        emit menu()->aboutToShow();
        menu()->actions().at(3 + i)->trigger();
    }
    std::string file() const { return dir.read("bookmarks.txt"); }
    void language(int item) const
    {
        // 0 is Czech and 1 English. The click goes through the options window, so the other
        // windows follow as they do for a reader.
        QTest::mouseClick(options->RG_Language->itemButton(item), Qt::LeftButton);
    }
};

TEST_F(BookmarksTest, CtrlDAddsThePlaceNamedInBothLanguages)
{
    start();
    EXPECT_EQ(menu()->title(), "Bookmarks");
    EXPECT_EQ(menuItems(), QStringList{"(no bookmarks)"});
    clickNode("Tits");
    // Entering the images shows the first, rank 0; two steps right give rank 2. Names and the file
    // count from one, so the same page is "image 3", "birds:i3" and birdsI2.html.
    press(main->BB_docsI);
    press(main->BB_IRight);
    press(main->BB_IRight);
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(main->StatusPanel0->text(), "Bookmark added: Tits · image 3");
    clickNode("Owl");
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(menuItems(), (QStringList{"Tits · image 3", "Owl · description 1"}));
    // Both names are written when the bookmark is added, although only English is selected here.
    EXPECT_EQ(file(), "# orvik bookmarks: place, TAB, Czech name, TAB, English name (UTF-8)\n"
                      "birds:i3\tSýkorky · obrázek 3\tTits · image 3\n"
                      "owl\tSova · popis 1\tOwl · description 1\n");

    // The names follow the language; any other language value reads English.
    language(0);
    EXPECT_EQ(menu()->title(), "Záložky");
    EXPECT_EQ(menuItems(), (QStringList{"Sýkorky · obrázek 3", "Sova · popis 1"}));
    // Set directly, as no button offers such a value; the menu picks its names when it is filled,
    // so nothing else has to be refreshed.
    Language = 7;
    EXPECT_EQ(menuItems(), (QStringList{"Tits · image 3", "Owl · description 1"}));
    Language = lang_CZ;

    // Opening one moves the tree, the buttons and the status as a click would.
    openItem(0);
    EXPECT_EQ(shownFile(), "birdsI2.html");
    EXPECT_EQ(main->selectedNode()->Data()->IndexName, "birds");
    EXPECT_EQ(State.Mode, mode_image);
    EXPECT_EQ(State.DocRank, 2);
    EXPECT_EQ(buttonStates(), "D I < > 1 2");
    EXPECT_EQ(main->StatusPanel1->text(), QString::fromUtf8("Sýkorky"));
}

TEST_F(BookmarksTest, AGoneTopicOrPageSaysSoAndCanBeRemoved)
{
    // Three lines written before the start: a topic that does not exist, a ninth image of a topic
    // with fewer, and the title page with both names empty, for which the menu supplies its own
    // text.
    dir.write("bookmarks.txt", "gone:i2\tPryč\tGone\nbirds:i9\tDeváté\tNinth\n/\t\t\n");
    start();
    EXPECT_EQ(menuItems(), (QStringList{"Gone (missing)", "Ninth (missing)", "Title page"}));
    openItem(0);
    EXPECT_EQ(main->WebBrowser->showing(), DocumentPane::Showing::Notice);
    EXPECT_EQ(main->selectedNode(), nullptr);
    openItem(1);
    // Here the topic exists and only the page is gone: the pane keeps the name of the file asked
    // for, i9 giving birdsI8.html, but shows the notice.
    EXPECT_EQ(shownFile(), "birdsI8.html");
    EXPECT_EQ(main->WebBrowser->showing(), DocumentPane::Showing::Notice);
    openItem(2);
    EXPECT_EQ(shownFile(), "title.html");

    editBookmarks();
    auto *window = main->findChild<BookmarksWindow *>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->LB_Bookmarks->count(), 3);
    // Delete takes "Gone" out of row 0, "Ninth" moves up and becomes current, and the button
    // removes that. The file is rewritten with the heading line that the one written above did not
    // have.
    window->LB_Bookmarks->setCurrentRow(0);
    QTest::keyClick(window->LB_Bookmarks, Qt::Key_Delete);
    QTest::mouseClick(window->BB_Remove, Qt::LeftButton); // the next one is current now
    EXPECT_EQ(file(), "# orvik bookmarks: place, TAB, Czech name, TAB, English name (UTF-8)\n"
                      "/\t\t\n");
}

TEST_F(BookmarksTest, TheWindowRenamesAndReordersAndAllSurvivesARestart)
{
    start();
    clickNode("Tits");
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    clickNode("Owl");
    press(main->BB_docsI); // the owl has no Czech description
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    editBookmarks();
    auto *window = main->findChild<BookmarksWindow *>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Bookmarks");
    EXPECT_EQ(window->BB_Rename->text(), "Rename");
    window->LB_Bookmarks->setCurrentRow(1);
    // Row 1 of two is the last, so there is nowhere further down to go.
    EXPECT_FALSE(window->BB_Down->isEnabled());
    // Ctrl+Up moves the bookmark, and the selection goes with it to row 0.
    QTest::keyClick(window->LB_Bookmarks, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(window->LB_Bookmarks->currentRow(), 0);
    EXPECT_EQ(window->LB_Bookmarks->item(0)->text(), "Owl · image 1");
    // Renamed in place, as F2 or the button starts it; the reader's name is for both languages.
    window->LB_Bookmarks->item(0)->setText(QStringLiteral("My owl"));
    language(0);
    EXPECT_EQ(window->windowTitle(), "Záložky");
    EXPECT_EQ(window->BB_Rename->text(), "Přejmenovat");
    EXPECT_EQ(window->LB_Bookmarks->item(0)->text(), "My owl");
    EXPECT_EQ(window->LB_Bookmarks->item(1)->text(), QString::fromUtf8("Sýkorky · popis 1"));
    window->LB_Bookmarks->setCurrentRow(1);
    QTest::mouseClick(window->BB_Open, Qt::LeftButton);
    EXPECT_EQ(shownFile(), "birdsCZ0.html");

    // A restart within one process: the globals are reset so that what is expected afterwards has
    // to come from the saved files. Czech is not the default, so finding it shows that the setting
    // was kept.
    closeWindows();
    ResetGlobals();
    start();
    EXPECT_EQ(Language, lang_CZ);
    EXPECT_EQ(menuItems(), (QStringList{"My owl", QString::fromUtf8("Sýkorky · popis 1")}));
}

// Another window of the program (a second start) adds to the same file: nothing of it is lost.
TEST_F(BookmarksTest, WhatAnotherWindowAddedIsKept)
{
    start();
    clickNode("Tits");
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    dir.write("bookmarks.txt", file() + "owl:i1\tSova\tOwl\n");
    EXPECT_EQ(menuItems(), (QStringList{"Tits · description 1", "Owl"}));
    // This time the menu is not opened between the outside change and Ctrl+D, so adding must
    // itself take in what the file holds now. Writing back an older list would lose "Title page".
    dir.write("bookmarks.txt", file() + "/\t\t\n");
    clickNode("Owl");
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(menuItems(),
              (QStringList{"Tits · description 1", "Owl", "Title page", "Owl · description 1"}));
}

TEST_F(BookmarksTest, AFileThatCannotBeReadIsReportedAndKept)
{
    // A directory under the file's name makes both reading and writing fail, whatever rights the
    // user running the test has.
    dir.mkdir("bookmarks.txt");
    start();
    clickNode("Tits");
    // Made before the key press, since a modal box holds up the call that raised it until it is
    // closed.
    ModalWatcher boxes;
    QTest::keyClick(main.get(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.boxes()[0].text,
              QString::fromStdString("Unable to write to " + dir.file("bookmarks.txt") + "."));
}

} // namespace
