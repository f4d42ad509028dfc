#pragma once
// A name that opens like a link: a left click on it, or Enter or Space while it has the focus,
// which it takes from Tab. Screen readers meet it as a link.

#include <QLabel>

class ContactLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ContactLabel(const QString &text, QWidget *parent = nullptr);

    void activate() { emit activated(); }

  signals:
    void activated();

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void underline(bool on);
};
