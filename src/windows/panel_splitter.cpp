/*
 * Lets the user resize the panel beside a three-pixel strip by dragging. A left press stores where
 * the strip was grabbed, moves turn the mouse position into a wanted width, and constrainedWidth
 * limits it before the panel gets it as a fixed width. The left release ends the drag.
 */
#include "windows/panel_splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

PanelSplitter::PanelSplitter(QWidget *panel, QWidget *parent) : QWidget(parent), m_panel(panel)
{
    setFixedWidth(3);
    setCursor(Qt::SizeHorCursor);
}

int PanelSplitter::constrainedWidth(int requested, int available)
{
    const int widest = available - MinSize;
    // With 400 available the widest is 395: asking for 450 gives 395, 200 stays 200, and 5 gives
    // 0.
    int width = requested > widest ? widest : requested;
    if (width <= MinSize)
        width = 0;
    return width;
}

void PanelSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette pal = palette();
    painter.fillRect(rect(), pal.button());
    painter.setPen(pal.light().color());
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(pal.dark().color());
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
}

void PanelSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_grabOffset = event->position().toPoint().x();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The strip moves along with the panel, so the position is taken in the parent's coordinates,
    // which stay put.
    const QPoint inParent = mapToParent(event->position().toPoint());
    const int requested = inParent.x() - m_grabOffset - m_panel->x();
    const int available = parentWidget()->width() - width() - m_panel->x();
    m_panel->setFixedWidth(constrainedWidth(requested, available));
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
