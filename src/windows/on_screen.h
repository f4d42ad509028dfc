#pragma once
// Every window of ours opens wholly on the screen, at any scale: moved, and made smaller where
// it can be resized, so that its frame lies within the free area of the screen it is on.

class QWidget;

// Puts window's frame (as known now) within the free area of its screen.
void KeepWhollyOnScreen(QWidget *window);
// Shows window, raised and active as ShowAndRaise does, and keeps it wholly on the screen once
// the window manager's frame around it is known.
void ShowWhollyOnScreen(QWidget *window);
