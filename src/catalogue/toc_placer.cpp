#include "catalogue/toc_placer.h"

TocPlacement TocPlacer::place(int level, const QString &text, std::unique_ptr<TNodeRecord> record)
{
    const std::size_t k = static_cast<std::size_t>(level);
    ContentNode *parent = k > 1 ? m_slots[k - 1] : nullptr;
    TocPlacement placement;
    placement.first = m_slots[k] == nullptr;
    placement.node = placement.first ? m_tree.AddChildObjectFirst(parent, text, std::move(record))
                                     : m_tree.AddChildObject(parent, text, std::move(record));
    m_slots[k] = placement.node;
    for (std::size_t below = k + 1; below < m_slots.size(); ++below)
        m_slots[below] = nullptr;
    return placement;
}
