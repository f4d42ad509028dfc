// The main and options windows by keyboard alone: opening topics from the tree, the Tab order,
// and the focus the options window gives the selected language.
#include "main_window_fixture.h"

#include "pane/document_pane.h"
#include "support/page_script.h"
#include "support/tab_walk.h"
#include "windows/content_tree_view.h"
#include "windows/radio_group.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QWebEngineView>

namespace {

TEST_F(MainWindowTest, EnterAndSpaceOpenTheHighlightedTopicOtherKeysOnlyMoveIt)
{
    struct Case {
        const char *moves;  // keys in the tree after a click on "Tits": letters, or "v^<>" for
                            // Down, Up, Home, End
        int typingInterval; // the keyboard input interval, milliseconds
        Qt::Key open;
        Qt::KeyboardModifiers modifiers;
        const char *selected; // index name of the node highlighted before the open key
        const char *loaded;   // index name of the current node afterwards
    } cases[] = {
        {"v", 400, Qt::Key_Return, Qt::NoModifier, "owl", "owl"},
        {">", 400, Qt::Key_Enter, Qt::KeypadModifier, "empty", "empty"},
        {"<", 400, Qt::Key_Space, Qt::NoModifier, "none", "none"},
        {"vv^", 400, Qt::Key_Space, Qt::NoModifier, "owl", "owl"},
        {"o", 400, Qt::Key_Return, Qt::NoModifier, "owl", "owl"}, // typed to jump
        {"o", 0, Qt::Key_Space, Qt::NoModifier, "owl", "owl"},    // a pause after typing
        // A space while typing is part of the name: nothing opens.
        {"o", 60000, Qt::Key_Space, Qt::NoModifier, "owl", "birds"},
        {"v", 400, Qt::Key_Return, Qt::ControlModifier, "owl", "birds"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.moves << " then key " << c.open);
        start();
        QApplication::setKeyboardInputInterval(c.typingInterval);
        clickNode("Tits");
        main->treeView->setFocus();
        for (const char *k = c.moves; *k; ++k) {
            switch (*k) {
            case 'v':
                QTest::keyClick(main->treeView, Qt::Key_Down);
                break;
            case '^':
                QTest::keyClick(main->treeView, Qt::Key_Up);
                break;
            case '<':
                QTest::keyClick(main->treeView, Qt::Key_Home);
                break;
            case '>':
                QTest::keyClick(main->treeView, Qt::Key_End);
                break;
            default:
                QTest::keyClick(main->treeView, *k);
                break;
            }
        }
        ASSERT_NE(main->selectedNode(), nullptr);
        EXPECT_EQ(main->selectedNode()->Data()->IndexName, c.selected);
        EXPECT_EQ(State.Node->Data()->IndexName, "birds"); // moving loads nothing
        EXPECT_EQ(shownFile(), "birdsEN0.html");

        QTest::keyClick(main->treeView, c.open, c.modifiers);
        EXPECT_EQ(State.Node->Data()->IndexName, c.loaded);
        if (std::string(c.loaded) == "owl") {
            EXPECT_EQ(shownFile(), "owlEN0.html");
        }
        restart();
    }
    QApplication::setKeyboardInputInterval(400);
}

TEST_F(MainWindowTest, EnterOnTheNodeTheFocusRestsOnSelectsAndOpensIt)
{
    start();
    main->activateWindow();
    // Focus comes to the tree only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->treeView->setFocus(Qt::TabFocusReason); // the tree rests on its first node, unselected
    ASSERT_EQ(main->selectedNode(), nullptr);
    QTest::keyClick(main->treeView, Qt::Key_Return);
    ASSERT_NE(main->selectedNode(), nullptr);
    EXPECT_EQ(main->selectedNode()->Data()->IndexName, "none");
    EXPECT_EQ(State.Node, main->selectedNode());
    EXPECT_EQ(State.Mode, mode_none);
}

// Where Tab (or Shift+Tab) takes the focus from where it is; "WebBrowser" for anything inside the
// document pane. The browser handles a Tab inside the page on its own and gives the focus back
// when the page has nothing more to stop at, so this waits for the focus to move.
QString afterTab(TMain_Form *window, bool back = false)
{
    QWidget *from = window->focusWidget();
    QTest::keyClick(from, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    if (!QTest::qWaitFor([&] { return window->focusWidget() != from; }, 10000))
        return QStringLiteral("<stayed>");
    QWidget *now = window->focusWidget();
    if (!now)
        return QStringLiteral("<none>");
    return window->WebBrowser->isAncestorOf(now) ? QStringLiteral("WebBrowser") : now->objectName();
}

TEST_F(MainWindowTest, TabGoesFromTheTreeToTheDocumentAndThenTheButtonsInTheirOrder)
{
    start();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // With every button disabled, the round is the tree and the document.
    main->treeView->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(afterTab(main.get()).toStdString(), "WebBrowser");
    EXPECT_EQ(afterTab(main.get()).toStdString(), "treeView");

    clickNode("Tits");
    press(main->BB_docsI); // all six enabled
    ASSERT_EQ(buttonStates(), "D I < > 1 2");
    main->treeView->setFocus(Qt::TabFocusReason);
    QStringList forward;
    for (int i = 0; i < 8; ++i)
        forward << afterTab(main.get());
    EXPECT_EQ(forward.join(' ').toStdString(), "WebBrowser BB_ILeft BB_IRight BB_docsD BB_docsI "
                                               "BB_Video1 BB_Video2 treeView");
    EXPECT_EQ(afterTab(main.get(), true).toStdString(), "BB_Video2");
    main->BB_ILeft->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(afterTab(main.get(), true).toStdString(), "WebBrowser");
    EXPECT_EQ(afterTab(main.get(), true).toStdString(), "treeView");
}

// Alt alone, then Down, opens the first menu from inside the page as from the tree.
TEST_F(MainWindowTest, AltThenDownOpensTheFirstMenuFromThePageAsFromTheTree)
{
    start();
    clickNode("Tits");
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    QWidget *page = main->WebBrowser->webView()->focusProxy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page = main->WebBrowser->webView()->focusProxy(); },
                                EngineTimeout));
    for (QWidget *from : {static_cast<QWidget *>(main->treeView), page}) {
        SCOPED_TRACE(from == page ? "page" : "tree");
        from->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == from; }));
        // As X11 delivers a lone Alt: the press with the modifier it sets, the release after it.
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(from, &override);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(from, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        EXPECT_EQ(main->menuBar()->activeAction(), main->MI_File->menuAction());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->MI_File->isVisible(); }, 2000));
        main->MI_File->close();
        QTest::keyClick(main->menuBar(), Qt::Key_Escape);
    }
}

TEST_F(MainWindowTest, OptionsWindowFocusesTheSelectedLanguageAtEveryActivation)
{
    start();
    for (int language : {lang_EN, lang_CZ}) {
        SCOPED_TRACE(language);
        options->RG_Language->setItemIndex(language); // as a choice of the user
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main.get(); }));
        QTest::keyClick(main.get(), Qt::Key_F6);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == options.get(); }));
        EXPECT_EQ(options->focusWidget(), options->RG_Language->itemButton(language));
        // The language group is one stop of Tab; the arrows choose within it.
        EXPECT_EQ(tabWalk(options.get()).join(' ').toStdString(),
                  "RG_Language_Item" + std::to_string(language));
    }
    QTest::keyClick(options->focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Language, lang_EN);
    EXPECT_EQ(main->BB_docsD->text(), "description");
}

} // namespace
