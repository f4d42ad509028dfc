/*
 * Turns each PaneKey into a named action whose shortcuts work in the window.
 */
#include "windows/reading/page_keys.h"

#include "pane/document_pane.h"

#include <QAction>
#include <QWidget>

void AddPaneKeys(QObject *owner, QWidget *window, DocumentPane *pane,
                 std::initializer_list<PaneKey> keys)
{
    for (const PaneKey &key : keys) {
        auto *action = new QAction(owner);
        action->setObjectName(QLatin1String(key.name));
        action->setShortcuts(key.keys);
        // With the pane as receiver, the connection ends when the pane is destroyed.
        QObject::connect(action, &QAction::triggered, pane, key.run);
        window->addAction(action);
    }
}
