#include "platform/window_frame.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// X11 sends no event when only the frame changes (as it does on leaving the maximized state), so
// the frame is looked at every few milliseconds for a while after each show, state change and
// placement. A frame that has not arrived by then is not coming.
constexpr int PollMilliseconds = 20;
constexpr int PollChecks = 75;

} // namespace

WindowFrame::WindowFrame(QWidget *window) : QObject(window), m_window(window)
{
    m_poll.setInterval(PollMilliseconds);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        check();
        if (--m_checksLeft <= 0) {
            m_poll.stop();
            m_placement = nullptr; // settled
        }
    });
    window->installEventFilter(this);
    m_known = margins();
}

QMargins FrameMargins(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

QRect OuterGeometry(const QWidget *window)
{
    return window->geometry().marginsAdded(FrameMargins(window));
}

QSize WindowFrame::extent() const
{
    const QMargins frame = margins();
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

void WindowFrame::place(std::function<void()> placement)
{
    m_placement = std::move(placement);
    m_known = margins();
    m_placement();
    watchForAWhile();
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_screenFollowed && m_window->windowHandle()) {
                m_screenFollowed = true;
                connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                        [this](QScreen *s) {
                            followScreen(s);
                            emit changed();
                        });
                followScreen(m_window->windowHandle()->screen());
            }
            check();
            watchForAWhile();
            break;
        case QEvent::WindowStateChange:
            watchForAWhile();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            check(); // the frame of a newly mapped window arrives with a move
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowFrame::watchForAWhile()
{
    m_checksLeft = PollChecks;
    if (!m_poll.isActive())
        m_poll.start();
}

void WindowFrame::check()
{
    const QMargins now = margins();
    if (now == m_known)
        return;
    m_known = now;
    emit changed(); // first, so that what depends on the frame (a minimum size) is up to date
    if (m_placement)
        m_placement();
}

void WindowFrame::followScreen(QScreen *screen)
{
    // Only the current screen's free area counts.
    disconnect(m_screenConnection);
    if (screen)
        m_screenConnection =
            connect(screen, &QScreen::availableGeometryChanged, this, &WindowFrame::changed);
}
