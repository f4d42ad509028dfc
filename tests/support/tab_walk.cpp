/*
 * Sends Tab to the focused widget again and again, noting each name before moving on; without a
 * focused widget the list is empty.
 */
#include "support/tab_walk.h"

#include <QTest>
#include <QWidget>

QStringList tabWalk(QWidget *window)
{
    QStringList names;
    QWidget *start = window->focusWidget();
    if (!start)
        return names;
    QWidget *current = start;
    do {
        names << current->objectName();
        QTest::keyClick(current, Qt::Key_Tab);
        current = window->focusWidget();
    } while (current && current != start && names.size() < 32);
    return names;
}
