#pragma once
// Back and Forward (Alt+arrows, the media keys, the mouse's side buttons anywhere in the window,
// the page menu) and the links a page asks to follow, which go through the navigation gate.

#include "viewer/navigation_gate.h"
#include "windows/reading/reading_feature.h"

class ContentTree;
class DocumentPane;
class QAction;
class QUrl;
class QWidget;

class HistoryLinks : public ReadingFeature {
  public:
    // The keys and the mouse's buttons work within window; links come from pane and are judged
    // against tree.
    HistoryLinks(QWidget *window, DocumentPane *pane, const ContentTree &tree);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void followLink(const QUrl &url, LinkOrigin origin);

    QWidget *m_window;
    const ContentTree &m_tree;
    QAction *m_back;
    QAction *m_forward;
};
