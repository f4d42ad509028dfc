/*
 * Shows a percentage on a label that lets the mouse through and hides itself by a one-shot timer.
 * Each showLevel() sizes, places and raises it, and an event filter on the parent centres it again
 * when the parent is resized meanwhile.
 */
#include "pane/zoom_badge.h"

#include "core/support_unit.h"
#include "language/added_texts.h"

#include <QEvent>
#include <QTimer>

namespace {
constexpr int ShownMs = 1200;
} // namespace

ZoomBadge::ZoomBadge(QWidget *parent) : QLabel(parent)
{
    setObjectName("zoomBadge");
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Dark on light like a tooltip would be lost on light pages: light text on a dark plate.
    setStyleSheet(QStringLiteral("QLabel#zoomBadge { background: rgba(32, 32, 48, 210);"
                                 " color: white; border-radius: 6px; padding: 6px 14px; }"));
    QFont big = font();
    big.setPixelSize(18);
    big.setBold(true);
    setFont(big);
    m_hide = new QTimer(this);
    m_hide->setSingleShot(true);
    m_hide->setInterval(ShownMs);
    connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
    hide();
}

void ZoomBadge::showLevel(int percent)
{
    const QString level = ZoomPercentText(percent, Language);
    setText(level);
    setAccessibleName(AddedTextNow(AddedText::ZoomLevel).arg(level));
    // place() centres by width(), so the label must fit its new text first.
    adjustSize();
    place();
    show();
    raise();
    // Restarts a running countdown: a second step after 500 ms keeps the badge until 1700 ms.
    m_hide->start();
}

bool ZoomBadge::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QLabel::eventFilter(watched, event);
}

void ZoomBadge::place()
{
    const QWidget *area = parentWidget();
    // An area 800 wide and a badge 100 wide give x = 350; an area 50 high and a badge 36 high give
    // y = 14, never below 0.
    move((area->width() - width()) / 2, std::min(24, std::max(0, area->height() - height())));
}
