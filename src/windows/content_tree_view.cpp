#include "windows/content_tree_view.h"

#include <QMouseEvent>

ContentTreeView::ContentTreeView(QWidget *parent) : QTreeView(parent)
{
    // The selection stays visible when the focus moves to the document or a button.
    QPalette pal = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);
}

void ContentTreeView::mousePressEvent(QMouseEvent *event)
{
    // A click below the last node keeps the selection, as a desktop tree does; Qt would clear it.
    if (indexAt(event->position().toPoint()).isValid())
        QTreeView::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
}

void ContentTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        emit mouseClicked();
    }
}
