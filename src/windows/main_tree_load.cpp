// The main window's tree while the table of contents loads: shown once every topic is in its
// place, complete once the documents are counted. Until then a click on a node waits, and nothing
// reads a record that the load's threads still count into.
#include "windows/main_unit.h"

#include "catalogue/toc_load.h"
#include "core/app_messages.h"
#include "core/support_unit.h"
#include "viewer/navigation.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"

#include <utility>

void TMain_Form::showPlacedToc()
{
    ContentTree *loading = m_tocLoad ? m_tocLoad->Placed() : nullptr;
    if (!loading || m_treeBeforeCounts)
        return;
    m_treeBeforeCounts = true;
    // The captions the first refresh would give the nodes, as the complete tree shows them.
    if (FormsReady)
        showLoadingCaptions(Language);
    m_model->showLoading(*loading);
    restOnFirstNode();
}

void TMain_Form::showLoadingCaptions(std::uint8_t lang)
{
    if (!m_treeBeforeCounts || (lang != lang_CZ && lang != lang_EN))
        return;
    if (ContentTree *loading = m_tocLoad->Placed()) {
        loading->ShowCaptions(lang == lang_CZ);
        NodeTextsChanged();
    }
}

void TMain_Form::restOnFirstNode()
{
    // A tree that took the focus while it was still empty rests on its first node, as a tree
    // focused afterwards does; else Enter there would open nothing.
    if (treeView->hasFocus() && !treeView->currentIndex().isValid() && m_model->rowCount() > 0)
        treeView->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
}

void TMain_Form::stopTocLoad()
{
    if (std::exchange(m_treeBeforeCounts, false))
        m_model->reload(); // the nodes shown go with the load
    m_tocLoad.reset();
}

void TMain_Form::finishTocLoad()
{
    if (!m_tocLoad)
        return;
    // Until now the tree was empty, or showed the load's nodes without their counts. It takes
    // the whole tree at once: the very nodes shown, if any were.
    const bool loaded = m_tocLoad->Finish(m_tree);
    m_tocLoad.reset();
    const bool shownBefore = std::exchange(m_treeBeforeCounts, false);
    const bool clicked = std::exchange(m_clickWaiting, false);
    if (shownBefore) {
        m_model->loadHandedOver();
    } else {
        m_model->reload();
        restOnFirstNode();
    }
    if (loaded)
        TocNotLoaded = 0;
    // The texts the first refresh gives the nodes; before that refresh, it gives them itself. A
    // tree not read to its end shows its Czech captions, as it was loaded.
    if (loaded && FormsReady) {
        SetLanguage(Language);
    } else if (shownBefore) {
        m_tree.ShowCaptions(true);
        NodeTextsChanged();
    }
    if (!loaded)
        ShowAppMessage(AppMessage::TocNotFound);
    m_reading.treeShown();
    emit tocShown();
    // What the reader did in the tree meanwhile, now that the nodes are counted.
    if (shownBefore && !treeView->selectionModel()->selectedIndexes().isEmpty())
        treeViewChange();
    if (clicked) {
        ContentNode *node = std::exchange(m_clickedNode, nullptr);
        if (node)
            ShowNodeInTree(node); // selected again, should a refresh have cleared it
        SelectTopic(node);
    }
}
