#include "windows/content_tree_view.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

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

void ContentTreeView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                  const QList<int> &roles)
{
    // Texts alone keep every row's height (the rows are uniform) and its children, so what the
    // tree view adds to the item view's handling is not needed; it looks both rows up in its list
    // of rows from where it looked last, a pass over a million rows of an expanded tree.
    const bool textsOnly =
        !roles.isEmpty() && std::all_of(roles.begin(), roles.end(), [](int role) {
            return role == Qt::DisplayRole || role == Qt::AccessibleTextRole;
        });
    if (!textsOnly) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (topLeft != bottomRight) {
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles); // repaints, tells readers
        return;
    }
    // One row: the item view would find its place the same costly way. The rows on screen are
    // repainted together, and screen readers hear of the change as the item view tells them.
    viewport()->update();
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
        event.setFirstRow(topLeft.row());
        event.setFirstColumn(topLeft.column());
        event.setLastRow(bottomRight.row());
        event.setLastColumn(bottomRight.column());
        QAccessible::updateAccessibility(&event);
    }
#endif
}
