// The main window's size, place and maximized state from one run to the next: restored within
// the screen there is now, and written at exit only when the reader changed them.
#include "main_window_fixture.h"

#include "core/settings.h"
#include "platform/window_frame.h"
#include "viewer/navigation.h"

#include <QScreen>
#include <QTest>

namespace {

// Starts the windows repeatedly over a settings file that either the previous run left or the test
// wrote. startAsLeft builds the windows and lets the main one choose its size and state;
// exitAndStartAgain closes them, clears the globals and starts anew. The tests compare the stored
// text with the live window, and poll for window states because the window system applies them in
// its own time.
class WindowGeometryTest : public MainWindowTest {
  protected:
    // Start-up as the program does it, the window shown as it was left.
    void startAsLeft()
    {
        // The main window comes first because the other two are given it in their constructors.
        main = std::make_unique<TMain_Form>(std::vector<std::string>{"orvik"},
                                            QString::fromStdString(dir.path()));
        options = std::make_unique<TOptions_Form>(main.get());
        master = std::make_unique<TMaster_Form>(main.get());
        FormsReady = 1;
        RefreshForms();
        main->showAtStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        // The table of contents loads while the window comes up, so the load is finished before a
        // test goes on.
        main->finishTocLoad();
    }
    void exitAndStartAgain()
    {
        // Closing writes the settings, so it has to come before the next start reads them.
        closeWindows();
        ResetGlobals();
        startAsLeft();
    }
    static QRect screenRoom() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    std::string settings() const { return dir.read("orvik.ini"); }
};

TEST_F(WindowGeometryTest, MaximizedAsAlwaysUntilTheReaderChangesIt)
{
    // No [Window] section is stored here, which is the case that comes up maximized.
    const std::string before = "[Main]\nlanguage=1\ntoc_width=333\n";
    dir.write("orvik.ini", before);
    startAsLeft();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }));
    exitAndStartAgain();
    EXPECT_EQ(settings(), before); // nothing changed, nothing written
    EXPECT_TRUE(main->isMaximized());

    main->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isMaximized(); }));
    main->resize(1100, 700);
    main->move(120, 90);
    // The move and resize get a moment to take effect before closing stores the geometry.
    QTest::qWait(50);
    exitAndStartAgain();
    EXPECT_EQ(settings(), before + "[Window]\nleft=120\ntop=90\nwidth=1100\nheight=700\n"
                                   "maximized=0\n");
    EXPECT_FALSE(main->isMaximized());
    EXPECT_EQ(main->pos(), QPoint(120, 90));
    EXPECT_EQ(main->size(), QSize(1100, 700));

    // Maximized again: the size and place it is restored to stay.
    main->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }));
    exitAndStartAgain();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }));
    EXPECT_NE(settings().find("left=120\ntop=90\nwidth=1100\nheight=700\nmaximized=1\n"),
              std::string::npos)
        << settings();
    main->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->size() == QSize(1100, 700); }))
        << main->size().width() << " x " << main->size().height();
}

TEST_F(WindowGeometryTest, RestoredWithinTheScreensThereAreNow)
{
    const QRect room = screenRoom();
    // The first three rows are readable and must give a normal window brought within the screen.
    // In the last three one bad or missing value spoils the section: with top=x the good left,
    // width and height are dropped too, and the window comes up maximized.
    struct Case {
        const char *what;
        const char *window;
        bool maximized;
    } cases[] = {
        {"on a monitor that is gone", "left=5000\ntop=3000\nwidth=1100\nheight=700\nmaximized=0\n",
         false},
        {"larger than the screen", "left=-50\ntop=-40\nwidth=9000\nheight=7000\nmaximized=0\n",
         false},
        {"half off the screen", "left=1500\ntop=900\nwidth=1100\nheight=700\nmaximized=0\n", false},
        {"a value no number", "left=1\ntop=x\nwidth=1100\nheight=700\nmaximized=0\n", true},
        {"no size", "left=1\ntop=1\nwidth=0\nheight=700\nmaximized=0\n", true},
        {"a key missing", "left=1\ntop=1\nwidth=1100\nmaximized=0\n", true},
    };
    for (const Case &c : cases) {
        restart();
        dir.write("orvik.ini", std::string("[Window]\n") + c.window);
        startAsLeft();
        EXPECT_TRUE(QTest::qWaitFor([&] { return main->isMaximized() == c.maximized; })) << c.what;
        // contains() wants the entire rectangle inside, so on a smaller screen 9000 x 7000 passes
        // only if it was shrunk as well as moved.
        EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(OuterGeometry(main.get())); }))
            << c.what << ": " << OuterGeometry(main.get()).x() << ","
            << OuterGeometry(main.get()).y() << " " << OuterGeometry(main.get()).width() << " x "
            << OuterGeometry(main.get()).height();
    }
}

} // namespace
