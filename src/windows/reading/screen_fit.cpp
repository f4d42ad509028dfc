#include "windows/reading/screen_fit.h"

#include "platform/window_frame.h"

#include <QScreen>
#include <QWidget>

namespace {

constexpr QSize MinimumOuterSize(1000, 600);

QSize freeArea(const QWidget *window)
{
    const QScreen *screen = window->screen();
    return screen ? screen->availableGeometry().size() : MinimumOuterSize;
}

} // namespace

ScreenFit::ScreenFit(QWidget *window) : m_window(window), m_frame(new WindowFrame(window))
{
    m_frame->setParent(this);
    connect(m_frame, &WindowFrame::changed, this, &ScreenFit::fit);
    fit();
}

void ScreenFit::fit()
{
    const QSize outer = MinimumOuterSize.boundedTo(freeArea(m_window));
    m_window->setMinimumSize((outer - m_frame->extent()).expandedTo(QSize(0, 0)));
    // A window restored from the maximized state gets its frame back and may then reach past the
    // screen; only a size the master window set is left as it was asked for.
    if (!m_outerSizeAskedFor &&
        !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        keepOnScreen();
}

void ScreenFit::keepOnScreen()
{
    const QSize room = freeArea(m_window) - m_frame->extent();
    const QSize size = m_window->size();
    if (size.width() > room.width() || size.height() > room.height())
        m_window->resize(size.boundedTo(room));
}

QSize ScreenFit::outerSize() const
{
    return m_window->size() + m_frame->extent();
}

void ScreenFit::resizeOuter(const QSize &outer)
{
    // Bounded below by the minimum, as every size of the window is; set again once the frame is
    // known, or different after leaving the maximized state.
    m_outerSizeAskedFor = true;
    m_frame->place([this, outer] { m_window->resize(outer - m_frame->extent()); });
}
