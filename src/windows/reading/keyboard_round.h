#pragma once
// Tab and Shift+Tab go round the tree, then whatever the document pane offers, then the enabled
// document buttons in their tab order. The pane and its browser make their controls as they need
// them, so the round is worked out at each step instead of being laid down once.

#include "windows/reading/reading_feature.h"

#include <QList>

class DocumentPane;
class QWidget;

class KeyboardRound : public ReadingFeature {
  public:
    // The round of window: tree first, then pane, then buttons in the order given.
    KeyboardRound(QWidget *window, QWidget *tree, DocumentPane *pane, QList<QWidget *> buttons);

    // Moves the focus one step on (or back) and says so; false when nothing in the window takes
    // the focus by Tab, and the window's own way is left to do it.
    bool step(bool next);

  private:
    QList<QWidget *> round() const;

    QWidget *m_window;
    QWidget *m_tree;
    DocumentPane *m_pane;
    QList<QWidget *> m_buttons;
};
