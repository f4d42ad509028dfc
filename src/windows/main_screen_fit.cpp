// The main window's room on the screen. Its minimum is 1000 × 600 outside, frame included, or the
// screen's free area where that is smaller (a small screen, a high scale factor), so the window
// never asks for more than the screen has; sizes the program sets count the frame too.
#include "windows/main_unit.h"

#include "platform/window_frame.h"

#include <QScreen>

namespace {

constexpr QSize MinimumOuterSize(1000, 600);

QSize freeArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry().size() : MinimumOuterSize;
}

} // namespace

void TMain_Form::fitToScreen()
{
    const QSize outer = MinimumOuterSize.boundedTo(freeArea(this));
    setMinimumSize((outer - m_frame->extent()).expandedTo(QSize(0, 0)));
    // A window restored from the maximized state gets its frame back and may then reach past the
    // screen; only a size the master window set is left as it was asked for.
    if (!m_outerSizeAskedFor && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        keepOnScreen();
}

void TMain_Form::keepOnScreen()
{
    const QSize room = freeArea(this) - m_frame->extent();
    if (size().width() > room.width() || size().height() > room.height())
        resize(size().boundedTo(room));
}

QSize TMain_Form::outerSize() const
{
    return size() + m_frame->extent();
}

void TMain_Form::resizeOuter(const QSize &outer)
{
    // Bounded below by the minimum, as every size of the window is; set again once the frame is
    // known, or different after leaving the maximized state.
    m_outerSizeAskedFor = true;
    m_frame->place([this, outer] { resize(outer - m_frame->extent()); });
}
