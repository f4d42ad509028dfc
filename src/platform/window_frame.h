#pragma once
// The frame a window manager draws around a top-level window. It is known only once the window
// is on the screen (on X11 a moment after the window is mapped) and it changes as the window is
// maximized or restored, so a size or place that counts the frame is applied with the frame as
// known and again whenever the frame turns out different in the moments after.

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class QScreen;
class QWidget;

// The frame of window as known now: none before the window has been on the screen.
QMargins FrameMargins(const QWidget *window);
// The window's rectangle, frame included.
QRect OuterGeometry(const QWidget *window);

class WindowFrame : public QObject {
    Q_OBJECT
  public:
    // Watches window, a top-level widget, for as long as both live.
    explicit WindowFrame(QWidget *window);

    QMargins margins() const { return FrameMargins(m_window); }
    // The width and height the frame adds.
    QSize extent() const;

    // Runs placement now, and again each time the frame changes until it has settled. A later
    // placement takes the place of an earlier one.
    void place(std::function<void()> placement);

  signals:
    // The frame changed, or the window's screen or that screen's free area did.
    void changed();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void watchForAWhile();
    void check();
    void followScreen(QScreen *screen);

    QWidget *m_window;
    QMargins m_known;
    std::function<void()> m_placement;
    QTimer m_poll;
    int m_checksLeft = 0;
    bool m_screenFollowed = false;
    QMetaObject::Connection m_screenConnection;
};
