#pragma once
// The tree view of the main window. A desktop tree reports every mouse click, on a node or not,
// once it has handled the click; Qt's clicked() fires only on an item, so the view says so itself.

#include <QTreeView>

class ContentTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit ContentTreeView(QWidget *parent = nullptr);

signals:
    // After any mouse click in the view, with the selection already updated.
    void mouseClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
