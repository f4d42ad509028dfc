#pragma once
// Handles modal boxes in widget tests. A modal box blocks the code that opened it, so the test
// says beforehand what to do with each box; while a ModalWatcher lives, every modal window that
// appears is recorded and handed to the handler once its event loop runs.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

struct ModalBox {
    QString caption;
    QString text;          // the label named "Message" (or a QMessageBox's text)
    QStringList buttons;   // button texts in creation order
    QString focused;       // object name of the widget holding the focus
    bool leftOpen = false; // the handler did not close it (see ModalWatcher)
};

class ModalWatcher : public QObject {
  public:
    // The handler closes the box. A box it leaves open is ended with QDialog::done(0) (hidden,
    // for other widgets) and marked leftOpen, so a wrong handler fails a test instead of hanging.
    using Handler = std::function<void(QWidget *box)>;

    explicit ModalWatcher(Handler handler = pressKey(Qt::Key_Escape));
    ~ModalWatcher() override;

    const std::vector<ModalBox> &boxes() const { return m_boxes; }
    int count() const { return static_cast<int>(m_boxes.size()); }

    // Ready-made handlers: a key typed to the focused widget of the box, a click on the button
    // with the given object name, or on the button with the given text.
    static Handler pressKey(Qt::Key key);
    static Handler clickButton(const QString &objectName);
    static Handler clickButtonWithText(const QString &text);

    static ModalBox describe(QWidget *box);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void handle(QPointer<QWidget> box);

    Handler m_handler;
    std::vector<ModalBox> m_boxes;
};
