// The application's hint: the text of the control under the pointer or of the highlighted menu
// item, shown in status panel 0 whenever it changes.
#include "windows/main_unit.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>

void TMain_Form::setApplicationHint(const QString &hint)
{
    if (hint == m_appHint)
        return;
    m_appHint = hint;
    ShowAppHint();
}

void TMain_Form::ShowAppHint()
{
    StatusPanel0->setText(m_appHint);
}

void TMain_Form::updateHintFromPointer()
{
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    QString hint;
    for (QWidget *w = under; w && w->window() == this; w = w->parentWidget()) {
        hint = w->property("hint").toString();
        if (!hint.isEmpty())
            break;
    }
    setApplicationHint(hint);
}

bool TMain_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || (event->type() == QEvent::Leave && watched == this)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            QString hint;
            if (event->type() == QEvent::Enter) {
                for (QWidget *w = widget; w; w = w->parentWidget()) {
                    hint = w->property("hint").toString();
                    if (!hint.isEmpty() || w == this)
                        break;
                }
            }
            setApplicationHint(hint);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
