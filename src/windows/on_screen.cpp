/*
 * Fits a window's frame into its screen's free area, first with the margins known before it is
 * shown, then again from the callback handed to a WindowFrame, since the window manager's frame
 * may come later.
 */
#include "windows/on_screen.h"

#include "platform/window_frame.h"
#include "windows/show_and_raise.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

void KeepWhollyOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameMargins(window);
    const QSize room(area.width() - frame.left() - frame.right(),
                     area.height() - frame.top() - frame.bottom());
    // A fixed-size window is only moved. For others the minimum size is applied last, so it wins
    // even where the room is smaller.
    if (window->minimumSize() != window->maximumSize())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
    const QRect outer = window->geometry().marginsAdded(frame);
    // The top left corner wins where the window is larger than the screen: its title bar.
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    // bottom() is the last row inside, hence the + 1: in an area 1000 high from 0, a frame 300
    // high at 800 moves up to 700.
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top())
        window->move(x, y); // a window's position is its frame's
}

void ShowWhollyOnScreen(QWidget *window)
{
    if (!window)
        return;
    // Found by name, so a window shown again reuses its one helper.
    auto *frame = window->findChild<WindowFrame *>(QStringLiteral("onScreenFrame"),
                                                   Qt::FindDirectChildrenOnly);
    if (!frame) {
        frame = new WindowFrame(window);
        frame->setObjectName(QStringLiteral("onScreenFrame"));
    }
    KeepWhollyOnScreen(window);
    ShowAndRaise(window);
    frame->place([window] { KeepWhollyOnScreen(window); });
}
