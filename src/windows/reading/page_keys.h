#pragma once
// Commands of the document pane bound to keys of the window: each key sequence runs one of the
// pane's own commands.

#include <QKeySequence>
#include <QList>

class DocumentPane;
class QObject;
class QWidget;

struct PaneKey {
    const char *name; // the action's object name
    QList<QKeySequence> keys;
    void (DocumentPane::*run)();
};

// Actions owned by owner, added to window, that run their command on pane.
void AddPaneKeys(QObject *owner, QWidget *window, DocumentPane *pane,
                 std::initializer_list<PaneKey> keys);
