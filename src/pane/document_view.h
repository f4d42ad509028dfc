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
    // Ctrl and the mouse wheel over the page: steps > 0 to enlarge, < 0 to shrink.
    void zoomWheel(int steps);
    // The page menu's commands that the pane and the window carry out.
    void findRequested();
    void printRequested();
    void zoomInRequested();
    void zoomOutRequested();
    void zoomResetRequested();

  protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The engine draws into a child widget of its own, which gets the wheel first.
    void childEvent(QChildEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    int m_wheelRest = 0; // eighths of a degree not yet turned into a step (fine-grained wheels)
};
