#pragma once
// The tree view of the main window. A desktop tree reports every mouse click, on a node or not,
// once it has handled the click; Qt's clicked() fires only on an item, so the view says so itself.
// Enter and Space click the highlighted node from the keyboard; every other key only moves the
// highlight. New texts of rows (a change of language) are repainted without looking the rows up.

#include <QElapsedTimer>
#include <QTreeView>

class ContentTreeView : public QTreeView {
    Q_OBJECT
  public:
    explicit ContentTreeView(QWidget *parent = nullptr);

  signals:
    // After any mouse click in the view, with the selection already updated.
    void mouseClicked();
    // Enter or Space, with the highlighted node selected first, as a click on it would.
    void keyClicked();

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

  private:
    bool m_pressed = false;
    QElapsedTimer m_lastTyped; // the last letter of a name typed to jump to a node
};
