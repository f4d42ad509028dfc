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

namespace {

// The hint of widget, or of the nearest enclosing control of the same window that has one.
QString hintOf(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString hint = w->property("hint").toString();
        if (!hint.isEmpty() || w == window)
            return hint;
    }
    return {};
}

} // namespace

void TMain_Form::updateHintFromPointer()
{
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    setApplicationHint(under && under->window() == this ? hintOf(under) : QString());
}

bool TMain_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || (event->type() == QEvent::Leave && watched == this)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            setApplicationHint(event->type() == QEvent::Enter ? hintOf(widget) : QString());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
