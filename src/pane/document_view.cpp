#include "pane/document_view.h"

#include "pane/page_menu.h"
#include "viewer/collection_url.h"
#include "viewer/viewer_history.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QWebEngineContextMenuRequest>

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
    context.hasSelection = request ? !request->selectedText().isEmpty() : hasSelection();
    context.linkAddress = request ? linkAddress(request->linkUrl()) : QString();

    PageMenuCommands commands;
    commands.back = [this] { emit backRequested(); };
    commands.forward = [this] { emit forwardRequested(); };
    commands.copy = [this] { triggerPageAction(QWebEnginePage::Copy); };
    commands.selectAll = [this] { triggerPageAction(QWebEnginePage::SelectAll); };

    std::unique_ptr<QMenu> menu = CreatePageMenu(context, commands, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(event->globalPos());
}
