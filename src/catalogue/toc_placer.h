#pragma once
// Places the topics of the table of contents in the content tree by their level. For a line of
// level k:
//  1. the parent is the node in slot k-1 (none for level 1, and that slot may be empty);
//  2. with slot k empty the node becomes the parent's first child (or the first root),
//     otherwise its last child (or the last root);
//  3. slot k takes the node and the slots below it are emptied.

#include "catalogue/content_tree.h"
#include "catalogue/toc_line.h"

#include <array>
#include <memory>

// Where one topic went: its node (whose Parent() is none for a root), and whether it was added
// before its siblings rather than after them.
struct TocPlacement {
    ContentNode *node = nullptr;
    bool first = false;
};

class TocPlacer {
  public:
    explicit TocPlacer(ContentTree &tree) : m_tree(tree) {}

    // level is 1 to MaxTocLevel.
    TocPlacement place(int level, const QString &text, std::unique_ptr<TNodeRecord> record);
    // The same for a node the tree has adopted (ContentTree::Adopt) but not placed yet.
    TocPlacement place(int level, ContentNode *node);

  private:
    TocPlacement placed(std::size_t level, ContentNode *node, bool first);

    ContentTree &m_tree;
    std::array<ContentNode *, MaxTocLevel + 1> m_slots{}; // index 1..5; 0 unused
};
