#pragma once
// The content tree: an ordered forest of topic nodes, each with a display text and the record of
// its topic. The loader adds nodes at either end of a parent's children; everything else reads
// the tree by flat pre-order index or through parent/child links.

#include "catalogue/node_record.h"

#include <QString>
#include <deque>
#include <memory>
#include <vector>

class ContentNode {
public:
    const QString &Text() const { return m_text; }
    void SetText(const QString &text) { m_text = text; }
    TNodeRecord *Data() const { return m_record.get(); }

    ContentNode *Parent() const { return m_parent; }
    int Depth() const { return m_depth; } // 0 for a root
    int ChildCount() const { return m_children ? static_cast<int>(m_children->size()) : 0; }
    ContentNode *Child(int row) const { return (*m_children)[static_cast<std::size_t>(row)]; }

private:
    friend class ContentTree;

    QString m_text;
    std::unique_ptr<TNodeRecord> m_record;
    ContentNode *m_parent = nullptr;
    int m_depth = 0;
    // Most nodes are leaves, so the list of children exists only once there is one.
    std::unique_ptr<std::deque<ContentNode *>> m_children;
    // Kept by the tree's index: position among siblings and in the pre-order walk.
    mutable int m_row = 0;
    mutable int m_flatIndex = 0;
};

class ContentTree {
public:
    ContentTree() = default;
    ContentTree(const ContentTree &) = delete;
    ContentTree &operator=(const ContentTree &) = delete;

    void Clear();

    ContentNode *AddObject(const QString &text, std::unique_ptr<TNodeRecord> record);
    ContentNode *AddObjectFirst(const QString &text, std::unique_ptr<TNodeRecord> record);
    // With no parent these add a root, as the last or the first one.
    ContentNode *AddChildObject(ContentNode *parent, const QString &text,
                                std::unique_ptr<TNodeRecord> record);
    ContentNode *AddChildObjectFirst(ContentNode *parent, const QString &text,
                                     std::unique_ptr<TNodeRecord> record);

    // Number of all nodes, at every depth.
    int Count() const { return static_cast<int>(m_nodes.size()); }
    // Node i of the pre-order walk (each node before its children, the first root at 0), or
    // nullptr outside 0..Count()-1. Linear to walk in ascending order.
    ContentNode *GetNodeFromIndex(int index) const;

    int RootCount() const { return static_cast<int>(m_roots.size()); }
    ContentNode *Root(int row) const { return m_roots[static_cast<std::size_t>(row)]; }
    // Position of node among its parent's children (or among the roots).
    int RowOf(const ContentNode *node) const;
    int FlatIndexOf(const ContentNode *node) const;

    // Releases the record of every node; the nodes stay.
    void ReleaseRecords();

private:
    ContentNode *add(ContentNode *parent, bool first, const QString &text,
                     std::unique_ptr<TNodeRecord> record);
    void ensureIndex() const;

    std::deque<ContentNode> m_nodes; // storage only: stable addresses, order of insertion
    std::deque<ContentNode *> m_roots;
    mutable std::vector<ContentNode *> m_flat; // the pre-order walk, rebuilt after a change
    mutable bool m_indexValid = true;
};
