/*
 * Builds the page's context menu from a description of the page's state and a set of callbacks, so
 * it needs to know neither the view nor the history. Back, forward and copy stay visible but
 * greyed when they do not apply; the link, find, print and zoom items are left out when there is
 * no link or callback for them. The caller owns the menu and shows it.
 */
#include "pane/page_menu.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "viewer/zoom_steps.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

namespace {

QAction *addItem(QMenu &menu, const char *name, const QString &text,
                 const std::function<void()> &run, bool enabled, const QKeySequence &keys = {})
{
    QAction *action = menu.addAction(text);
    action->setObjectName(QLatin1String(name));
    // An item without a callback is greyed, whatever the state says.
    action->setEnabled(enabled && run);
    // Shown beside the item; the keys themselves belong to the main window.
    action->setShortcut(keys);
    // Calling an empty std::function throws, so it is not connected. The menu is the context
    // object, which ends the connection along with the menu.
    if (run)
        QObject::connect(action, &QAction::triggered, &menu, run);
    return action;
}

} // namespace

std::unique_ptr<QMenu> CreatePageMenu(const PageMenuContext &context,
                                      const PageMenuCommands &commands, QWidget *parent)
{
    auto menu = std::make_unique<QMenu>(parent);
    menu->setObjectName(QStringLiteral("pageMenu"));
    addItem(*menu, "pageMenuBack", AddedTextNow(AddedText::MenuBack), commands.back,
            context.canGoBack, QKeySequence(Qt::ALT | Qt::Key_Left));
    addItem(*menu, "pageMenuForward", AddedTextNow(AddedText::MenuForward), commands.forward,
            context.canGoForward, QKeySequence(Qt::ALT | Qt::Key_Right));
    menu->addSeparator();
    addItem(*menu, "pageMenuCopy", AddedTextNow(AddedText::MenuCopy), commands.copy,
            context.hasSelection, QKeySequence::Copy);
    addItem(*menu, "pageMenuSelectAll", AddedTextNow(AddedText::MenuSelectAll), commands.selectAll,
            true, QKeySequence::SelectAll);
    if (!context.linkAddress.isEmpty()) {
        // Copied into the lambda, because the item may be clicked long after context is gone.
        const QString address = context.linkAddress;
        addItem(
            *menu, "pageMenuCopyLink", AddedTextNow(AddedText::MenuCopyLinkAddress),
            [address] { QGuiApplication::clipboard()->setText(address); }, true);
    }
    // The separator is added just when an item follows it.
    if (commands.find || commands.print)
        menu->addSeparator();
    if (commands.find)
        addItem(*menu, "pageMenuFind", AddedTextNow(AddedText::MenuFind), commands.find, true,
                QKeySequence::Find);
    if (commands.print)
        addItem(*menu, "pageMenuPrint", AddedTextNow(AddedText::MenuPrint), commands.print, true,
                QKeySequence::Print);
    // zoomIn decides for the whole group; a missing zoomOut or zoomReset would show as a greyed
    // item.
    if (commands.zoomIn) {
        menu->addSeparator();
        // The in and out labels name the level the step leads to, the reset label the present one.
        // At either end of the range the step returns the same value, which greys its item.
        const int now = ClampZoom(context.zoomPercent);
        const auto level = [](int percent) { return ZoomPercentText(percent, Language); };
        addItem(*menu, "pageMenuZoomIn",
                AddedTextNow(AddedText::MenuZoomIn).arg(level(ZoomIn(now))), commands.zoomIn,
                ZoomIn(now) != now, QKeySequence(Qt::CTRL | Qt::Key_Plus));
        addItem(*menu, "pageMenuZoomOut",
                AddedTextNow(AddedText::MenuZoomOut).arg(level(ZoomOut(now))), commands.zoomOut,
                ZoomOut(now) != now, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        addItem(*menu, "pageMenuZoomReset", AddedTextNow(AddedText::MenuZoomReset).arg(level(now)),
                commands.zoomReset, true, QKeySequence(Qt::CTRL | Qt::Key_0));
    }
    return menu;
}
