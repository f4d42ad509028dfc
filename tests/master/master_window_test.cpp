/*
 * Drives the main window and the master window together with clicks, key presses and activations,
 * then checks what the labels and the status text of the master window show. The tests move the
 * shared State by clicking nodes and pressing buttons, or set it directly, and compare the labels
 * with what they expect. Node labels and the mode, rank and path lines are not refreshed at the
 * same moments, so several tests check that one group changes while the other stays. Tests that
 * run two command lines call restart() after each round.
 */
#include "master_fixture.h"

#include "windows/content_tree_view.h"
#include "windows/spin_edit.h"

#include <QFile>

namespace {

// The node labels are compared as one string: Czech caption, English caption, index name and three
// numbers, joined by " | ".
const char *const Tits = "Sýkorky | Tits | birds | 2 5 2";
const char *const Owl = "Sova | Owl | owl | 1 1 1";
const char *const Birds = "Ptáci | Birds | none | 0 0 0";

TEST_F(MasterWindowTest, IsAHiddenToolWindowOnTop)
{
    start({"orvik", "quibex"});
    EXPECT_FALSE(master->isVisible());
    EXPECT_EQ(master->windowType(), Qt::Tool);
    EXPECT_TRUE(master->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(master->size(), QSize(644, 188));
    EXPECT_EQ(master->minimumSize(), master->maximumSize()); // not resizable
    EXPECT_EQ(master->windowTitle(), ":: master form ::");
}

TEST_F(MasterWindowTest, AfterStartUpShowsTheTitlePageAndNoNode)
{
    start();
    EXPECT_EQ(label("LMode"), "mode_titlePage");
    EXPECT_EQ(label("LDocRank"), "0");
    EXPECT_EQ(statusText(), url("data/title.html"));
    EXPECT_EQ(nodeLabels(), Unfilled);
}

TEST_F(MasterWindowTest, NodeLabelsFollowTheClickedTopic)
{
    // A click must fill the labels alike with and without "quibex"; the two command lines differ
    // for keyboard moves, tested further down.
    for (const char *code : {"", "quibex"}) {
        SCOPED_TRACE(code);
        start(commandLine(code));
        clickNode("Tits");
        EXPECT_EQ(label("LMode"), "mode_description");
        EXPECT_EQ(statusText(), url("data/birdsEN0.html"));
        EXPECT_EQ(nodeLabels(), Tits);
        restart();
    }
}

TEST_F(MasterWindowTest, ANoneTopicKeepsTheModeName)
{
    start({"orvik", "quibex"});
    clickNode("Tits");
    // These presses leave the values a click sets, mode_description and rank 0, for the image mode
    // and rank 1, so that kept values can be recognised below.
    press(main->BB_docsI);
    press(main->BB_IRight);
    clickNode("Birds"); // index name "none": mode_none, and no refresh
    ASSERT_EQ(State.Mode, mode_none);
    // The click refreshed nothing, so the refresh is forced: mode_none leaves the old mode name
    // standing, and rank and path are still those of the last picture.
    master->UpdateMasterInfo();
    EXPECT_EQ(label("LMode"), "mode_image");
    EXPECT_EQ(label("LDocRank"), "1");
    EXPECT_EQ(statusText(), url("data/birdsI1.html"));
}

TEST_F(MasterWindowTest, AClickWithoutARefreshStillShowsTheClickedNode)
{
    // The change of selection refreshes the node labels even when the click loads nothing.
    start({"orvik", "quibex"});
    clickNode("Tits");
    clickNode("Birds");
    EXPECT_EQ(nodeLabels(), Birds);
}

TEST_F(MasterWindowTest, AVideoShowsItsRankAndPathBesideTheKeptMode)
{
    start();
    clickNode("Tits");
    // The videos are opened from the image mode because the mode label must keep that name while
    // rank and path change.
    press(main->BB_docsI);
    press(main->BB_IRight);
    press(main->BB_IRight);
    struct Case {
        QPushButton *button;
        const char *rank;
        // Ranks count from 0 and buttons from 1: BB_Video2 gives rank 1 and birdsV1.avi.
        const char *file;
    } cases[] = {{main->BB_Video2, "1", "data/birdsV1.avi"},
                 {main->BB_Video1, "0", "data/birdsV0.avi"}};
    for (const Case &c : cases) {
        press(c.button);
        EXPECT_EQ(label("LMode"), "mode_image");
        EXPECT_EQ(label("LDocRank"), c.rank);
        EXPECT_EQ(statusText(), url(c.file));
    }
}

TEST_F(MasterWindowTest, KeyboardMoveShowsTheNewNodeOnlyInMasterMode)
{
    struct Case {
        const char *argument;
        const char *shown;
    } cases[] = {{"quibex", Owl}, {"", Tits}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        start(commandLine(c.argument));
        clickNode("Tits");
        QTest::keyClick(main->treeView, Qt::Key_Down);
        // Proves that the key did move the selection; otherwise the unchanged labels of the second
        // case would prove nothing.
        ASSERT_EQ(main->selectedNode()->Data()->IndexName, "owl");
        EXPECT_EQ(nodeLabels(), c.shown);
        // The state is still that of the last click.
        EXPECT_EQ(label("LMode"), "mode_description");
        EXPECT_EQ(statusText(), url("data/birdsEN0.html"));
        EXPECT_EQ(State.Node->Data()->IndexName, "birds");
        restart();
    }
}

TEST_F(MasterWindowTest, AnEmptyTreeLeavesTheNodeLabelsUnfilled)
{
    dir.write("data/toc.txt", "% nothing yet\r\n");
    start({"orvik", "quibex"});
    QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    master->UpdateMasterInfo();
    // State holds mode_none here, yet the label keeps the title page's name even after the
    // explicit refresh.
    EXPECT_EQ(State.Mode, mode_none);
    EXPECT_EQ(label("LMode"), "mode_titlePage");
    EXPECT_EQ(nodeLabels(), Unfilled);
}

TEST_F(MasterWindowTest, AMissingTableOfContentsLeavesTheNodeLabelsUnfilled)
{
    QFile::remove(QString::fromStdString(dir.file("data/toc.txt")));
    // The watcher has to exist before start(), because the message box opens during start-up and
    // waits there for the Return key.
    ModalWatcher watcher(ModalWatcher::pressKey(Qt::Key_Return));
    start({"orvik", "quibex"});
    ASSERT_EQ(watcher.count(), 1);
    ASSERT_EQ(TocNotLoaded, 1);
    master->UpdateMasterInfo();
    EXPECT_EQ(label("LMode"), "mode_titlePage");
    EXPECT_EQ(statusText(), url("data/title.html"));
    EXPECT_EQ(nodeLabels(), Unfilled);
}

TEST_F(MasterWindowTest, ATableOfContentsNotLoadedToTheEndKeepsTheNodeLabels)
{
    // A load that failed part-way leaves its nodes in the tree and TocNotLoaded set.
    start({"orvik", "quibex"});
    clickNode("Tits");
    TocNotLoaded = 1;
    // Neither the key nor the click may now touch the node labels, while the click still loads the
    // owl page and updates mode and path.
    QTest::keyClick(main->treeView, Qt::Key_Down);
    clickNode("Owl");
    EXPECT_EQ(label("LMode"), "mode_description");
    EXPECT_EQ(statusText(), url("data/owlEN0.html"));
    EXPECT_EQ(nodeLabels(), Tits);
}

TEST_F(MasterWindowTest, EachActivationRefreshesTheLabels)
{
    start({"orvik", "quibex"});
    clickNode("Tits");
    State.DocRank = 7; // changed behind the windows' back: only a refresh shows it
    openMaster();
    EXPECT_EQ(label("LDocRank"), "7");

    // The main window must become active first, or activating the master window again would be no
    // change and bring no refresh.
    main->activateWindow();
    waitActive(main.get());
    State.DocRank = -3;
    master->activateWindow();
    waitActive(master.get());
    EXPECT_EQ(label("LDocRank"), "-3");
}

TEST_F(MasterWindowTest, EscapeClosesOnlyWhenNoControlHasTheFocus)
{
    start({"orvik", "quibex"});
    openMaster();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(master->seWidth));
    for (QWidget *control : {static_cast<QWidget *>(master->seWidth),
                             static_cast<QWidget *>(master->BB_Set_Main_Form_Size)}) {
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(master->isVisible()) << control->objectName().toStdString();
    }
    // With the focus cleared no control is there to keep Escape, so the same key now closes the
    // window.
    QApplication::focusWidget()->clearFocus();
    QTest::keyClick(master.get(), Qt::Key_Escape);
    EXPECT_FALSE(master->isVisible());
}

} // namespace
