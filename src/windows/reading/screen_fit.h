#pragma once
// The main window's room on the screen. Its minimum is 1000 × 600 outside, frame included, or the
// screen's free area where that is smaller (a small screen, a high scale factor), so the window
// never asks for more than the screen has; sizes the program sets count the frame too.

#include "windows/reading/reading_feature.h"

#include <QSize>

class QWidget;
class WindowFrame;

class ScreenFit : public ReadingFeature {
  public:
    // Sets window's minimum size at once and keeps it fitting the screen it is on.
    explicit ScreenFit(QWidget *window);

    // The window's size with the frame the window manager puts around it; setting it bounds it
    // by the minimum size, which counts the frame too.
    QSize outerSize() const;
    void resizeOuter(const QSize &outer);

    // Also once restored from the maximized state the window starts in.
    void started() override { keepOnScreen(); }

  private:
    void fit();
    void keepOnScreen();

    QWidget *m_window;
    WindowFrame *m_frame;
    bool m_outerSizeAskedFor = false; // by the master window's size command
};
