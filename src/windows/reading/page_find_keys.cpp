/*
 * Binds the find keys of the window to the pane's commands through AddPaneKeys(), with this object
 * as owner, so the actions go with it.
 */
#include "windows/reading/page_find_keys.h"

#include "pane/document_pane.h"
#include "windows/reading/page_keys.h"

PageFindKeys::PageFindKeys(QWidget *window, DocumentPane *pane)
{
    AddPaneKeys(
        this, window, pane,
        {{"findInPage", {QKeySequence(Qt::CTRL | Qt::Key_F)}, &DocumentPane::openFind},
         {"findNext", {QKeySequence(Qt::Key_F3)}, &DocumentPane::findNext},
         {"findPrevious", {QKeySequence(Qt::SHIFT | Qt::Key_F3)}, &DocumentPane::findPrevious}});
}
