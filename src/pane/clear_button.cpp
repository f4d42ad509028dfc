#include "pane/clear_button.h"

#include <QAction>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Qt names the action behind the button so; the button is a tool button of the field's own.
constexpr auto ClearActionName = "_q_qlineeditclearaction";
} // namespace

void NameClearButton(QLineEdit *field, const QString &name)
{
    for (auto *button : field->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        QAction *action = button->defaultAction();
        if (!action || action->objectName() != QLatin1String(ClearActionName))
            continue;
        action->setToolTip(name);
        button->setAccessibleName(name);
    }
}
