#pragma once
// The menu a right click on a page opens: only what works, in the current language.

#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

struct PageMenuContext {
    bool canGoBack = false;
    bool canGoForward = false;
    bool hasSelection = false;
    QString linkAddress; // empty when the click was not on a link
};

struct PageMenuCommands {
    std::function<void()> back;
    std::function<void()> forward;
    std::function<void()> copy;
    std::function<void()> selectAll;
};

// Items: Back, Forward, Copy, Select all, and Copy link address on a link. Every action has an
// objectName (pageMenuBack, pageMenuForward, pageMenuCopy, pageMenuSelectAll, pageMenuCopyLink).
std::unique_ptr<QMenu> CreatePageMenu(const PageMenuContext &context,
                                      const PageMenuCommands &commands, QWidget *parent);
