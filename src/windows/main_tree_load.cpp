// The main window's part in the load of the table of contents (tree_loading.h keeps the tree
// while it loads): what the complete tree sets going.
#include "windows/main_unit.h"

#include "core/app_messages.h"
#include "core/support_unit.h"
#include "viewer/navigation.h"
#include "windows/content_tree_view.h"
#include "windows/tree_loading.h"

void TMain_Form::finishTocLoad()
{
    const std::optional<TreeLoading::Finished> done =
        m_treeLoading ? m_treeLoading->finish(m_tree) : std::nullopt;
    if (!done)
        return;
    if (done->loaded)
        TocNotLoaded = 0;
    // The texts the first refresh gives the nodes; before that refresh, it gives them itself. A
    // tree not read to its end shows its Czech captions, as it was loaded.
    if (done->loaded && FormsReady) {
        SetLanguage(Language);
    } else if (done->shownBefore) {
        m_tree.ShowCaptions(true);
        NodeTextsChanged();
    }
    if (!done->loaded)
        ShowAppMessage(AppMessage::TocNotFound);
    m_reading.treeShown();
    emit tocShown();
    // What the reader did in the tree meanwhile, now that the nodes are counted.
    if (done->shownBefore && !treeView->selectionModel()->selectedIndexes().isEmpty())
        treeViewChange();
    if (done->clicked) {
        if (done->clickedNode)
            ShowNodeInTree(done->clickedNode); // selected again, should a refresh have cleared it
        SelectTopic(done->clickedNode);
    }
}

bool TMain_Form::tocLoading() const
{
    return m_treeLoading && m_treeLoading->going();
}

bool TMain_Form::treeBeforeCounts() const
{
    return m_treeLoading && m_treeLoading->beforeCounts();
}
