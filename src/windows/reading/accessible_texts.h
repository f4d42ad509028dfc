#pragma once
// The names and descriptions screen readers announce for the main window's controls, in the
// language the table was last applied in (Czech until then). Controls with a caption are
// announced by it.

#include "windows/reading/reading_feature.h"

class ContentTreeModel;
class QLabel;
class QStatusBar;
class QWidget;

class AccessibleTexts : public ReadingFeature {
  public:
    struct Controls {
        QWidget *tree;
        ContentTreeModel *treeModel; // its hidden header is still read out
        QWidget *previousImage;
        QWidget *nextImage;
        QWidget *buttonBar;
        QStatusBar *statusBar;
        QLabel *hintPanel;
        QLabel *topicPanel;
    };
    explicit AccessibleTexts(const Controls &controls);

    void applyLanguage(std::uint8_t lang) override;

  private:
    Controls m_controls;
};
