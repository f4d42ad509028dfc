#pragma once
// Find in page from the window's keys: Ctrl+F opens the pane's find bar, F3 and Shift+F3 step
// through the matches.

#include "windows/reading/reading_feature.h"

class DocumentPane;
class QWidget;

class PageFindKeys : public ReadingFeature {
  public:
    PageFindKeys(QWidget *window, DocumentPane *pane);
};
