// Tab and Shift+Tab go round the tree, then whatever the document pane offers, then the enabled
// document buttons in their tab order. The pane and its browser make their controls as they need
// them, so the round is worked out at each step instead of being laid down once.
#include "windows/main_unit.h"

#include "windows/content_tree_view.h"
#include "pane/document_pane.h"

#include <QPushButton>

#include <algorithm>

namespace {

bool within(const QWidget *widget, const QWidget *area)
{
    return widget == area || area->isAncestorOf(widget);
}

} // namespace

QList<QWidget *> TMain_Form::tabRound() const
{
    const auto takesTab = [this](QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
               w->isVisibleTo(this);
    };
    QList<QWidget *> round;
    if (takesTab(treeView))
        round << treeView;
    // Inside the pane, the order its own focus chain gives.
    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (within(w, WebBrowser) && takesTab(w))
            round << w;
    }
    for (QPushButton *button : {BB_ILeft, BB_IRight, BB_docsD, BB_docsI, BB_Video1, BB_Video2}) {
        if (takesTab(button))
            round << button;
    }
    return round;
}

bool TMain_Form::focusNextPrevChild(bool next)
{
    const QList<QWidget *> round = tabRound();
    if (round.isEmpty())
        return QMainWindow::focusNextPrevChild(next);
    const qsizetype count = round.size();
    QWidget *focused = focusWidget();
    const auto inPane = [this](const QWidget *w) { return within(w, WebBrowser); };
    qsizetype target = 0;
    if (const qsizetype at = round.indexOf(focused); at >= 0) {
        target = (at + (next ? 1 : count - 1)) % count;
    } else if (focused && inPane(focused)) {
        // A control of the pane that Tab does not stop at: on from the pane's end, or back from
        // its start.
        const qsizetype begin = std::find_if(round.begin(), round.end(), inPane) - round.begin();
        const qsizetype end = begin + std::count_if(round.begin(), round.end(), inPane);
        const qsizetype before = begin < count ? begin : round.indexOf(treeView) + 1;
        const qsizetype after = begin < count ? end : before;
        target = next ? after % count : (before - 1 + count) % count;
    } else {
        target = next ? 0 : count - 1;
    }
    round[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
