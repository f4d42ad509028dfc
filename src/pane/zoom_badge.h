#pragma once
// The zoom level shown briefly over the page after each zoom step, where the reader looks.

#include <QLabel>

class QTimer;

class ZoomBadge : public QLabel {
    Q_OBJECT
  public:
    // Floats over parent (the pane's document area) near its top edge.
    explicit ZoomBadge(QWidget *parent);
    // Shows percent for a moment, in the current language.
    void showLevel(int percent);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void place();
    QTimer *m_hide;
};
