#pragma once
// The slim bar at the bottom of the document pane for finding text in the page: it searches as
// the reader types, shows "3 / 12", steps with Enter and Shift+Enter, closes with Escape.

#include <QWidget>
#include <cstdint>

class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

class FindBar : public QWidget {
    Q_OBJECT
  public:
    explicit FindBar(QWidget *parent = nullptr);

    // Shows the bar with the focus in its field, the text selected.
    void open();
    QString text() const;
    void setText(const QString &text);
    // current from 0, or -1 when there is nothing found.
    void showResult(int current, int total);
    // Its labels and names as the language table's column for lang has them; the count as the
    // current language says it.
    void applyLanguage(std::uint8_t lang);

  signals:
    // A short while after the reader stopped typing.
    void textChanged(const QString &text);
    void nextRequested();
    void previousRequested();
    void closed();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void closeBar();

    QLineEdit *m_field;
    QLabel *m_count;
    QToolButton *m_previous;
    QToolButton *m_next;
    QToolButton *m_close;
    QTimer *m_typing;
    int m_current = -1;
    int m_total = -1; // -1: nothing searched yet
};
