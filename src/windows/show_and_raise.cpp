/*
 * Shows a window, lifts it and asks for the focus; null is ignored.
 */
#include "windows/show_and_raise.h"

#include <QWidget>

void ShowAndRaise(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
