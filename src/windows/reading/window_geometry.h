#pragma once
// The main window's size, place and maximized state, kept in the settings file from one run to
// the next: restored within the screens there are now, written at exit only when they changed.

#include "core/settings.h"
#include "windows/reading/reading_feature.h"

#include <QRect>

#include <optional>
#include <string>

class QWidget;
class WindowFrame;

class WindowGeometry : public ReadingFeature {
  public:
    explicit WindowGeometry(QWidget *window);

    // Shows the window as it was left, or maximized as it always starts when nothing is stored.
    void showAtStart(const std::string &iniPath);
    // Where the window is now, as it would be stored.
    WindowPlacement placement() const;
    // Writes the placement when it differs from how the window started; throws as the settings'
    // writes do.
    void storeSettings(const std::string &iniPath) override;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void placeWithinScreens(const WindowPlacement &placement);

    QWidget *m_window;
    WindowFrame *m_frame;
    std::optional<WindowPlacement> m_stored;
    std::optional<WindowPlacement> m_start; // as first shown, when nothing was stored
    std::optional<QRect> m_normal;          // frame position and inner size, while not maximized
};
