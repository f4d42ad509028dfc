/*
 * Gives the web view its own context menu and its own Ctrl+wheel zoom. A right click gathers the
 * state of the page and a set of callbacks for the menu; copy and select all act on the page
 * directly, the other callbacks emit signals for the owner to carry out. Wheel events come in
 * through a filter installed on child widgets as they are added.
 */
#include "pane/document_view.h"

#include "pane/page_menu.h"
#include "viewer/collection_url.h"
#include "viewer/viewer_history.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWheelEvent>

namespace {

// A collection page's link is copied as the file it names; any other as the page wrote it.
QString linkAddress(const QUrl &link)
{
    if (link.isEmpty())
        return {};
    if (const std::optional<std::string> path = CollectionPath(link))
        return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(*path))).toString();
    return link.toDisplayString(QUrl::RemovePassword);
}

} // namespace

void DocumentView::contextMenuEvent(QContextMenuEvent *event)
{
    const QWebEngineContextMenuRequest *request = lastContextMenuRequest();
    PageMenuContext context;
    context.canGoBack = History().CanGoBack();
    context.canGoForward = History().CanGoForward();
    // Without a request the view's own selection decides, and the link stays empty, which leaves
    // the copy-link item out.
    context.hasSelection = request ? !request->selectedText().isEmpty() : hasSelection();
    context.linkAddress = request ? linkAddress(request->linkUrl()) : QString();
    // Rounded, not cut: a factor of 1.15 times 100 comes out just below 115 in floating point.
    context.zoomPercent = qRound(zoomFactor() * 100);

    PageMenuCommands commands;
    commands.back = [this] { emit backRequested(); };
    commands.forward = [this] { emit forwardRequested(); };
    commands.copy = [this] { triggerPageAction(QWebEnginePage::Copy); };
    commands.selectAll = [this] { triggerPageAction(QWebEnginePage::SelectAll); };
    commands.find = [this] { emit findRequested(); };
    commands.print = [this] { emit printRequested(); };
    commands.zoomIn = [this] { emit zoomInRequested(); };
    commands.zoomOut = [this] { emit zoomOutRequested(); };
    commands.zoomReset = [this] { emit zoomResetRequested(); };

    std::unique_ptr<QMenu> menu = CreatePageMenu(context, commands, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns while the menu is still open, so ownership is let go here and the menu
    // deletes itself on closing.
    menu.release()->popup(event->globalPos());
}

void DocumentView::childEvent(QChildEvent *event)
{
    QWebEngineView::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool DocumentView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One notch is 120; our own steps instead of the engine's.
            m_wheelRest += wheel->angleDelta().y();
            // Three turns of 50 add up to 150: one step, with 30 kept for the next turn. Division
            // and remainder both round towards zero, so -150 gives -1 and -30.
            const int steps = m_wheelRest / 120;
            m_wheelRest %= 120;
            if (steps != 0)
                emit zoomWheel(steps);
            // Swallowed even when no full step came out, or the engine would zoom by itself as
            // well.
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}
