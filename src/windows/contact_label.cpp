#include "windows/contact_label.h"

#include "windows/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>

ContactLabel::ContactLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    InstallAccessibility();
    setTextFormat(Qt::PlainText); // configured names are shown as they are, never as markup
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ContactLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is the left button let go over the name, as with the classic label's OnClick.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
}

void ContactLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

// The focus shows as an underline: the names are drawn without a frame to put a focus mark on.
void ContactLabel::focusInEvent(QFocusEvent *event)
{
    underline(true);
    QLabel::focusInEvent(event);
}

void ContactLabel::focusOutEvent(QFocusEvent *event)
{
    underline(false);
    QLabel::focusOutEvent(event);
}

void ContactLabel::underline(bool on)
{
    QFont shown = font();
    shown.setUnderline(on);
    setFont(shown);
}
