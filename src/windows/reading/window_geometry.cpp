/*
 * Remembers where the window stands while it is not maximized, full screen or minimized, and
 * brings it back there at the next start. showAtStart() reads the stored placement, fits it to a
 * screen and shows the window, while eventFilter() keeps m_normal up to date. storeSettings()
 * compares placement() with m_stored, or else m_start, and writes only a difference.
 */
#include "windows/reading/window_geometry.h"

#include "platform/window_frame.h"
#include "windows/on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The screen that shows most of rect; none when no screen shows any of it (a monitor that is
// gone since).
QScreen *screenShowing(const QRect &rect)
{
    QScreen *best = nullptr;
    // Starting from 0 with a strict comparison, a screen without overlap is not chosen, and of two
    // equal shares the first stays.
    qint64 most = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            best = screen;
        }
    }
    return best;
}

} // namespace

WindowGeometry::WindowGeometry(QWidget *window) : m_window(window), m_frame(new WindowFrame(window))
{
    // Has to be in place before the window is first shown, or the Show event that sets m_start is
    // missed.
    window->installEventFilter(this);
}

bool WindowGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // pos() counts the frame and size() does not, which is the pair that move() and
            // resize() take back in placeWithinScreens().
            if (m_window->isVisible() &&
                !(m_window->windowState() &
                  (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
                m_normal = QRect(m_window->pos(), m_window->size());
            if (event->type() == QEvent::Show && !m_start && !m_stored)
                m_start = placement();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

WindowPlacement WindowGeometry::placement() const
{
    WindowPlacement now;
    now.maximized = m_window->isMaximized();
    // A window never seen restored keeps the size and place it was given to be restored to.
    const QRect normal =
        m_normal   ? *m_normal
        : m_stored ? QRect(m_stored->left, m_stored->top, m_stored->width, m_stored->height)
                   : QRect();
    now.left = normal.x();
    now.top = normal.y();
    now.width = normal.width();
    now.height = normal.height();
    return now;
}

void WindowGeometry::placeWithinScreens(const WindowPlacement &stored)
{
    QRect rect(stored.left, stored.top, stored.width, stored.height);
    QScreen *screen = screenShowing(rect);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        rect.moveCenter(screen->availableGeometry().center());
    }
    const QRect area = screen->availableGeometry();
    // The size is cut first, so that the furthest left and top allowed below never fall before the
    // area's own edge.
    rect.setSize(rect.size().boundedTo(area.size()));
    // right() is the last pixel inside, hence the + 1: in an area from 0 to 1919, a window 800
    // wide at 1500 moves to 1919 + 1 - 800 = 1120.
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    m_window->resize(rect.size());
    m_window->move(rect.topLeft());
}

void WindowGeometry::showAtStart(const std::string &iniPath)
{
    // Read before the window is shown, because the filter takes m_start on Show only when nothing
    // is stored.
    m_stored = ReadWindowPlacement(iniPath);
    if (!m_stored) {
        m_window->showMaximized();
        return;
    }
    // Done before maximizing too, so that the window has a size and place to be restored to.
    placeWithinScreens(*m_stored);
    if (m_stored->maximized) {
        m_window->showMaximized();
        return;
    }
    m_window->show();
    // The frame is known only now: the whole of it comes within the screen.
    m_frame->place([this] { KeepWhollyOnScreen(m_window); });
}

void WindowGeometry::storeSettings(const std::string &iniPath)
{
    const WindowPlacement now = placement();
    const std::optional<WindowPlacement> &before = m_stored ? m_stored : m_start;
    if (before && now == *before)
        return;
    if (now.width <= 0 || now.height <= 0)
        return; // never restored: nothing to restore it to
    WriteWindowPlacement(iniPath, now);
}
