#include "windows/content_tree_view.h"

#include <QApplication>
#include <QKeyEvent>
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

void ContentTreeView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A space right after letters typed to jump belongs to the name being typed.
    const bool typing =
        m_lastTyped.isValid() && m_lastTyped.elapsed() < QApplication::keyboardInputInterval();
    if (plain &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && !typing))) {
        event->accept();
        const QModelIndex current = currentIndex();
        if (current.isValid() && !selectionModel()->isSelected(current))
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        emit keyClicked();
        return;
    }
    const QString text = event->text();
    if (plain && !text.isEmpty() && text.front().isPrint())
        m_lastTyped.start();
    else
        m_lastTyped.invalidate();
    QTreeView::keyPressEvent(event);
}
