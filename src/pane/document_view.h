#pragma once
// The web view of the document pane, with the viewer's own page menu instead of the engine's.

#include <QWebEngineView>

class DocumentView : public QWebEngineView {
    Q_OBJECT
  public:
    using QWebEngineView::QWebEngineView;

  signals:
    void backRequested();
    void forwardRequested();

  protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};
