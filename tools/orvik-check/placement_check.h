#pragma once
// Topics whose place in the tree differs from what their level suggests: a line that becomes a
// root for want of a parent, and a line that goes first, above roots from earlier lines.

#include "catalogue/content_tree.h"
#include "catalogue/toc_placer.h"
#include "orvik-check/finding.h"

#include <array>
#include <unordered_map>

class PlacementCheck {
public:
    explicit PlacementCheck(const ContentTree &tree) : m_tree(tree) {}

    // Called for each topic in file order, right after the loader placed it.
    void placed(int number, int level, const TocPlacement &placement, Findings &findings);

    // Line of a placed node.
    int lineOf(const ContentNode *node) const { return m_lines.at(node); }

private:
    const ContentTree &m_tree;
    std::unordered_map<const ContentNode *, int> m_lines;
    std::array<int, 6> m_lastLine{}; // the last placed line of each level 1..5
};
