// Sizes and places that count the window manager's frame, on a real window manager: the frame
// arrives only after a window is mapped, so every check waits for the window to settle.
#include "main_window_fixture.h"

#include "core/useful_routines_unit.h"
#include "platform/window_frame.h"
#include "support/modal_watcher.h"
#include "windows/about_unit.h"
#include "windows/spin_edit.h"

#include <QScreen>
#include <QTest>

namespace {

constexpr int Settle = 5000; // milliseconds a frame may take to arrive

TEST_F(MainWindowTest, TheMasterSizeCommandSetsTheOuterSize)
{
    start({"orvik", "quibex"});
    // Before the frame arrives the margins are all zero, and an outer size would be no more than
    // the client size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameMargins(main.get()) != QMargins(); }, Settle));
    // The minimum is held by the client area, so the frame is added to it: with a frame of 10 x 40
    // the client minimum would be 990 x 560.
    EXPECT_EQ(main->minimumSize() + frameExtent(main.get()), QSize(1000, 600));

    const struct {
        int width, height;
        bool maximizedFirst;
        QSize outer;
    } cases[] = {
        {900, 700, false, {1000, 700}}, // the minimum holds for the width
        {1100, 650, false, {1100, 650}},
        {1200, 720, true, {1200, 720}}, // the frame differs once the window is restored
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // The command has to find the window already maximized, so the case goes on only when the
        // window manager has done it.
        if (c.maximizedFirst) {
            main->showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return main->isMaximized(); }, Settle));
        }
        master->seWidth->setValue(c.width);
        master->seHeight->setValue(c.height);
        master->BB_Set_Main_Form_SizeClick();
        // The window manager applies a new size in its own time, so the outer size is polled.
        // Asking for 900 x 700 ends at 1000 x 700.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return OuterGeometry(main.get()).size() == c.outer; }, Settle))
            << OuterGeometry(main.get()).width() << " x " << OuterGeometry(main.get()).height();
    }
}

TEST_F(MainWindowTest, TheAboutWindowIs313WideOutsideAndCentredByTheFrames)
{
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FrameMargins(main.get()) != QMargins(); }, Settle));
    Language = lang_EN;
    const QRect mainOuter = OuterGeometry(main.get());
    // Worked out by halves because QRect::center() takes the last pixel as the edge: for x 0 and
    // width 1000 this gives 500, center() gives 499.
    const QPoint centre(mainOuter.x() + mainOuter.width() / 2,
                        mainOuter.y() + mainOuter.height() / 2);
    bool settled = false;
    QRect outer;
    ModalWatcher watcher([&](QWidget *box) {
        // The place is polled while the box is shown, and the last outer rectangle is kept for the
        // failure text below.
        settled = QTest::qWaitFor(
            [&] {
                outer = OuterGeometry(box);
                // The halves are whole numbers: 313 / 2 is 156, so a centre at x 600 puts the left
                // edge at 444.
                return FrameMargins(box) != QMargins() && outer.width() == 313 &&
                       outer.x() == centre.x() - 313 / 2 &&
                       outer.y() == centre.y() - outer.height() / 2;
            },
            Settle);
        box->close();
    });
    ShowAboutForm(main.get());
    ASSERT_EQ(watcher.count(), 1);
    EXPECT_TRUE(settled) << outer.x() << "," << outer.y() << " " << outer.width() << " x "
                         << outer.height() << " about " << centre.x() << "," << centre.y();
}

TEST(MessageBoxOnADesktop, TheCzechBoxIsCentredByItsFrame)
{
    // The virtual geometry spans all screens of the desktop, not just the primary one.
    const QPoint desktop = QGuiApplication::primaryScreen()->virtualGeometry().center();
    bool settled = false;
    QRect outer;
    ModalWatcher watcher([&](QWidget *box) {
        settled = QTest::qWaitFor(
            [&] {
                outer = OuterGeometry(box);
                // Two pixels in x and y together are allowed for the rounding of the halves.
                return FrameMargins(box) != QMargins() &&
                       (outer.center() - desktop).manhattanLength() <= 2;
            },
            Settle);
        ModalWatcher::pressKey(Qt::Key_Return)(box);
    });
    MessageDlgCZ(QStringLiteral("Nedostatečné oprávnění."), mtError, {mbOK}, mbOK, 0);
    ASSERT_EQ(watcher.count(), 1);
    EXPECT_TRUE(settled) << outer.center().x() << "," << outer.center().y();
}

} // namespace
