#pragma once
// The zoom of every page: Ctrl+plus (and Ctrl+=), Ctrl+minus and Ctrl+0 in the window, beside the
// pane's own wheel and menu. The stored zoom is applied at start-up, and stored at shutdown only
// when the reader zoomed during the run, so a file that never had it keeps its two keys alone.

#include "windows/reading/reading_feature.h"

class DocumentPane;
class QWidget;

class PageZoom : public ReadingFeature {
  public:
    PageZoom(QWidget *window, DocumentPane *pane);

    void settingsRead(const ViewerSettings &settings) override;
    void storeSettings(const std::string &settingsFile) override;

  private:
    DocumentPane *m_pane;
    bool m_changed = false; // the reader zoomed
};
