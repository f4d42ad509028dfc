#pragma once
// Printing the document: Ctrl+P and the page menu's Print open the system's print dialog, in
// Czech while the viewer is Czech; a video prints nothing and says so.

#include "windows/reading/reading_feature.h"

class DocumentPane;
class QWidget;

class PagePrinting : public ReadingFeature {
  public:
    // The dialog belongs to window.
    PagePrinting(QWidget *window, DocumentPane *pane);

  private:
    void print();

    QWidget *m_window;
    DocumentPane *m_pane;
};
