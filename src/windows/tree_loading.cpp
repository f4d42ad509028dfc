#include "windows/tree_loading.h"

#include "catalogue/toc_load.h"
#include "core/support_unit.h"
#include "windows/content_tree_model.h"

#include <QItemSelectionModel>
#include <QTreeView>

#include <utility>

TreeLoading::TreeLoading(ContentTreeModel &model, QTreeView &view,
                         std::function<void()> textsChanged)
    : m_model(model), m_view(view), m_textsChanged(std::move(textsChanged))
{
}

TreeLoading::~TreeLoading()
{
    stop(); // its threads stop before anything they would tell goes, and the view lets go
}

bool TreeLoading::start(const std::string &path, std::function<void()> placed,
                        std::function<void()> done)
{
    // In the background: the browser engine starting on the title page goes first.
    m_load = std::make_unique<TocLoad>(path, std::move(done), TocLoad::Priority::Background,
                                       std::move(placed));
    return m_load->going();
}

void TreeLoading::showPlaced(bool formsReady, std::uint8_t language)
{
    ContentTree *loading = m_load ? m_load->Placed() : nullptr;
    if (!loading || m_beforeCounts)
        return;
    m_beforeCounts = true;
    // The captions the first refresh would give the nodes, as the complete tree shows them.
    if (formsReady)
        showCaptions(language);
    m_model.showLoading(*loading);
    restOnFirstNode();
}

void TreeLoading::showCaptions(std::uint8_t lang)
{
    if (!m_beforeCounts || (lang != lang_CZ && lang != lang_EN))
        return;
    if (ContentTree *loading = m_load->Placed()) {
        loading->ShowCaptions(lang == lang_CZ);
        m_textsChanged();
    }
}

void TreeLoading::clickWaits(ContentNode *node)
{
    m_clickWaiting = true;
    m_clickedNode = node;
}

void TreeLoading::restOnFirstNode()
{
    // A tree that took the focus while it was still empty rests on its first node, as a tree
    // focused afterwards does; else Enter there would open nothing.
    if (m_view.hasFocus() && !m_view.currentIndex().isValid() && m_model.rowCount() > 0)
        m_view.selectionModel()->setCurrentIndex(m_model.index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
}

void TreeLoading::stop()
{
    if (std::exchange(m_beforeCounts, false))
        m_model.reload(); // the nodes shown go with the load
    m_clickWaiting = false;
    m_clickedNode = nullptr;
    m_load.reset();
}

std::optional<TreeLoading::Finished> TreeLoading::finish(ContentTree &tree)
{
    if (!m_load)
        return std::nullopt;
    // Until now the tree was empty, or showed the load's nodes without their counts. It takes
    // the whole tree at once.
    Finished done;
    done.loaded = m_load->Finish(tree);
    m_load.reset();
    done.shownBefore = std::exchange(m_beforeCounts, false);
    done.clicked = std::exchange(m_clickWaiting, false);
    done.clickedNode = std::exchange(m_clickedNode, nullptr);
    if (done.shownBefore) {
        m_model.loadHandedOver();
    } else {
        m_model.reload();
        restOnFirstNode();
    }
    return done;
}
