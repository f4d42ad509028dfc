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
    QString linkAddress;   // empty when the click was not on a link
    int zoomPercent = 100; // the zoom items say where they lead from here
};

struct PageMenuCommands {
    std::function<void()> back;
    std::function<void()> forward;
    std::function<void()> copy;
    std::function<void()> selectAll;
    std::function<void()> find;
    std::function<void()> print;
    std::function<void()> zoomIn;
    std::function<void()> zoomOut;
    std::function<void()> zoomReset;
};

// Items: Back, Forward; Copy, Select all, and Copy link address on a link; Find, Print; Zoom in,
// Zoom out, Actual size, each with its zoom level ("Zvětšit na 125 %", "Původní velikost (nyní
// 110 %)"); a zoom step past the limit is off. An item without a command is left out. Every action
// has an objectName (pageMenuBack, pageMenuCopy, pageMenuCopyLink, pageMenuFind, pageMenuZoomIn and
// so on).
std::unique_ptr<QMenu> CreatePageMenu(const PageMenuContext &context,
                                      const PageMenuCommands &commands, QWidget *parent);
