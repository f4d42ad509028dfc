#pragma once
// Bringing a window to the front, as the main, options and master windows are when called up.

class QWidget;

// Shows window, raises it above its siblings and makes it the active window; none does nothing.
void ShowAndRaise(QWidget *window);
