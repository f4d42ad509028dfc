/*
 * Hangs each topic under the latest node one level up, kept in m_slots, so topics must be placed
 * in file order.
 */
#include "catalogue/toc_placer.h"

TocPlacement TocPlacer::place(int level, const QString &text, std::unique_ptr<TNodeRecord> record)
{
    const std::size_t k = static_cast<std::size_t>(level);
    // Also null after a skipped level: a 3 straight after a 1.
    ContentNode *parent = k > 1 ? m_slots[k - 1] : nullptr;
    const bool first = m_slots[k] == nullptr;
    return placed(k,
                  first ? m_tree.AddChildObjectFirst(parent, text, std::move(record))
                        : m_tree.AddChildObject(parent, text, std::move(record)),
                  first);
}

TocPlacement TocPlacer::place(int level, ContentNode *node)
{
    const std::size_t k = static_cast<std::size_t>(level);
    const bool first = m_slots[k] == nullptr;
    m_tree.Place(node, k > 1 ? m_slots[k - 1] : nullptr, first);
    return placed(k, node, first);
}

TocPlacement TocPlacer::placed(std::size_t level, ContentNode *node, bool first)
{
    m_slots[level] = node;
    // After levels 1, 2, 1, a new 2 must count as first again, not follow the old one.
    for (std::size_t below = level + 1; below < m_slots.size(); ++below)
        m_slots[below] = nullptr;
    return {node, first};
}
