#pragma once
// Tests that look into the shown page: scripts of our own in a world of their own (page scripts
// are off), and clicks as a reader makes them.

#include <QString>
#include <QVariant>
#include <functional>

class QWebEngineView;

inline constexpr int EngineTimeout = 30000; // the first page also starts the engine's processes

// Runs script in the shown page and waits for its result; an invalid value if none came.
QVariant Evaluate(QWebEngineView *view, const QString &script);
// The text of the shown page's body.
QString ShownText(QWebEngineView *view);
// Clicks the middle of the element with id with the mouse, again until done() holds (a page
// just shown takes no input before its first frame is drawn). False if it never did.
bool ClickElement(QWebEngineView *view, const QString &id, const std::function<bool()> &done);
