/*
 * Watches the whole application for modal windows and answers each one on the test's behalf. The
 * event filter notices a window being shown and queues a call; once an event loop runs, that call
 * records the box, passes it to the handler and closes it if the handler did not. The ready-made
 * handlers are closures that act on whichever box they are given.
 */
#include "support/modal_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QTest>

ModalWatcher::ModalWatcher(Handler handler) : m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

ModalWatcher::~ModalWatcher()
{
    qApp->removeEventFilter(this);
}

// Only looks on: the event goes on to the base class, so the window is shown as usual.
bool ModalWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Queued: the box is being shown and its modal event loop has not started yet.
        if (widget->isWindow() && widget->isModal())
            QMetaObject::invokeMethod(
                this, [this, box = QPointer<QWidget>(widget)] { handle(box); },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ModalWatcher::handle(QPointer<QWidget> box)
{
    // The box may have been closed or deleted between the queued call and now; QPointer turns null
    // on deletion. Such a box is not recorded.
    if (!box || !box->isVisible())
        return;
    // Described before the handler runs, as the box may be gone afterwards.
    m_boxes.push_back(describe(box));
    // An index, not a reference: the handler may open another box, whose record can make the
    // vector move its elements.
    const std::size_t index = m_boxes.size() - 1;
    m_handler(box);
    if (!box || !box->isVisible())
        return;
    m_boxes[index].leftOpen = true;
    if (auto *dialog = qobject_cast<QDialog *>(box.data()))
        dialog->done(0);
    else
        box->hide();
}

ModalBox ModalWatcher::describe(QWidget *box)
{
    ModalBox seen;
    seen.caption = box->windowTitle();
    if (auto *messageBox = qobject_cast<QMessageBox *>(box))
        seen.text = messageBox->text();
    else if (auto *label = box->findChild<QLabel *>(QStringLiteral("Message")))
        seen.text = label->text();
    const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons)
        seen.buttons << button->text();
    if (QWidget *focus = box->focusWidget())
        seen.focused = focus->objectName();
    return seen;
}

ModalWatcher::Handler ModalWatcher::pressKey(Qt::Key key)
{
    return [key](QWidget *box) {
        // With no focused child, the key goes to the box itself.
        QWidget *target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, key);
    };
}

ModalWatcher::Handler ModalWatcher::clickButton(const QString &objectName)
{
    return [objectName](QWidget *box) {
        if (auto *button = box->findChild<QAbstractButton *>(objectName))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            box->close(); // a missing button must not leave the test hanging
    };
}

ModalWatcher::Handler ModalWatcher::clickButtonWithText(const QString &text)
{
    // The text must match exactly, including any & that marks a shortcut letter.
    return [text](QWidget *box) {
        const QList<QAbstractButton *> buttons = box->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                // Stops at once, since the click may have deleted the box and with it the buttons
                // still in the list.
                return;
            }
        }
        box->close();
    };
}
