#pragma once
// The divider right of the tree panel. Dragging it sets the panel's width directly while the
// mouse moves; a width of 5 pixels or less collapses the panel. The panel keeps its width when
// the window is resized, because only this divider and the settings change it.

#include <QWidget>

class PanelSplitter : public QWidget {
    Q_OBJECT
public:
    static constexpr int MinSize = 5;

    PanelSplitter(QWidget *panel, QWidget *parent = nullptr);

    // Width the panel takes for a drag that asks for `requested`, in a window whose panel and
    // right-hand side share `available` pixels.
    static int constrainedWidth(int requested, int available);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_panel;
    int m_grabOffset = 0;
    bool m_dragging = false;
};
