// The main window on a screen too small for its minimum: 1600 x 1000 pixels at a scale factor of
// 2 leave 800 x 500 for the window, frame included.
#include "main_window_fixture.h"

#include "platform/window_frame.h"
#include "windows/master_unit.h"
#include "windows/options_unit.h"
#include "windows/reading/bookmarks_window.h"
#include "windows/search_unit.h"

#include <QAction>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// Set before main() makes the application.
const bool smallScreen = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVIK_SMALL_SCREEN);
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

TEST_F(MainWindowTest, OnASmallScreenTheMinimumShrinksAndTheButtonsStayVisible)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_TRUE(smallScreen);
    ASSERT_EQ(room.size(), QSize(800, 500)) << "the screen this program is run with";
    start();
    ASSERT_NE(frameExtent(main.get()), QSize(0, 0));
    EXPECT_EQ(main->minimumSize() + frameExtent(main.get()), room.size());
    EXPECT_TRUE(room.contains(OuterGeometry(main.get()))); // restored, as first shown

    main->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }));
    EXPECT_TRUE(room.contains(OuterGeometry(main.get())));
    const QRect inside = main->rect();
    const QList<QWidget *> controls{main->BB_docsD,   main->BB_ILeft,  main->BB_docsI,
                                    main->BB_IRight,  main->BB_Video1, main->BB_Video2,
                                    main->statusBar()};
    for (QWidget *control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(inside.contains(QRect(control->mapTo(main.get(), QPoint()), control->size())));
        // Not cut off by the panels it sits in either.
        EXPECT_EQ(control->visibleRegion().boundingRect(), control->rect());
    }
}

// At a scale of 2 the search window (480 × 540 beside the tree) used to reach past the screen's
// bottom, its last results and scroll bar cut off. Each of our windows opens wholly on it.
TEST_F(MainWindowTest, OnASmallScreenEveryWindowOpensWhollyOnIt)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    start();
    main->move(0, 0);
    main->MI_View_Search->trigger();
    main->findChild<QAction *>("MI_Bookmarks_Edit")->trigger();
    main->MI_View_OptionsClick();
    MasterMode = 1;
    main->MI_View_MasterClick();
    const QList<QWidget *> windows{Search_Form, main->findChild<BookmarksWindow *>(), options.get(),
                                   master.get()};
    for (QWidget *window : windows) {
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return frameExtent(window) != QSize(0, 0) && room.contains(OuterGeometry(window));
        })) << OuterGeometry(window).y()
            << " + " << OuterGeometry(window).height();
    }
}

} // namespace
