/*
 * Moves the keyboard focus between the tree, the pane's controls and the buttons. step() asks
 * round() for the present stops, finds the focused widget among them and focuses its neighbour,
 * wrapping at both ends. No list is kept between steps, so controls that appear, vanish or are
 * disabled count from the next step on.
 */
#include "windows/reading/keyboard_round.h"

#include "pane/document_pane.h"

#include <QWidget>

#include <algorithm>

namespace {

bool within(const QWidget *widget, const QWidget *area)
{
    return widget == area || area->isAncestorOf(widget);
}

} // namespace

KeyboardRound::KeyboardRound(QWidget *window, QWidget *tree, DocumentPane *pane,
                             QList<QWidget *> buttons)
    : m_window(window), m_tree(tree), m_pane(pane), m_buttons(std::move(buttons))
{
}

QList<QWidget *> KeyboardRound::round() const
{
    const auto takesTab = [this](QWidget *w) {
        // A widget with a focus proxy is no stop, since setFocus() on it would land on the proxy
        // instead.
        return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isEnabled() &&
               w->isVisibleTo(m_window);
    };
    QList<QWidget *> round;
    if (takesTab(m_tree))
        round << m_tree;
    // Inside the pane, the order its own focus chain gives.
    for (QWidget *w = m_window->nextInFocusChain(); w != m_window; w = w->nextInFocusChain()) {
        if (within(w, m_pane) && takesTab(w))
            round << w;
    }
    for (QWidget *button : m_buttons) {
        if (takesTab(button))
            round << button;
    }
    return round;
}

bool KeyboardRound::step(bool next)
{
    const QList<QWidget *> round = this->round();
    if (round.isEmpty())
        return false;
    const qsizetype count = round.size();
    QWidget *focused = m_window->focusWidget();
    const auto inPane = [this](const QWidget *w) { return within(w, m_pane); };
    qsizetype target = 0;
    if (const qsizetype at = round.indexOf(focused); at >= 0) {
        // Adding count - 1 steps back without a negative remainder: of 5 stops, back from 0 gives
        // (0 + 4) % 5 = 4.
        target = (at + (next ? 1 : count - 1)) % count;
    } else if (focused && inPane(focused)) {
        // A control of the pane that Tab does not stop at: on from the pane's end, or back from
        // its start.
        const qsizetype begin = std::find_if(round.begin(), round.end(), inPane) - round.begin();
        const qsizetype end = begin + std::count_if(round.begin(), round.end(), inPane);
        // With no stop in the pane, both ends fall just after the tree: 1, or 0 when the tree is
        // no stop and indexOf() gives -1.
        const qsizetype before = begin < count ? begin : round.indexOf(m_tree) + 1;
        const qsizetype after = begin < count ? end : before;
        // With the tree at 0, pane stops at 1 and 2 and a button at 3, next goes to 3 and back to
        // 0.
        target = next ? after % count : (before - 1 + count) % count;
    } else {
        target = next ? 0 : count - 1;
    }
    round[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
