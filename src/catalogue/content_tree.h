#pragma once
// The content tree: an ordered forest of topic nodes, each with a display text and the record of
// its topic. The loader adds nodes at either end of a parent's children; everything else reads
// the tree by flat pre-order index or through parent/child links.
//
// A collection may hold a hundred thousand topics, and every refresh sets the text of each node,
// so the nodes are kept compact: they live in blocks of the tree, carry their record inline, and
// a node whose text is one of its own captions only notes which one.

#include "catalogue/node_record.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class ContentNode;
class ContentTree;

// The children of one node, or the roots, in order: added at either end, read by position.
class NodeList {
public:
    NodeList() = default;
    NodeList(const NodeList &) = delete;
    NodeList &operator=(const NodeList &) = delete;

    int size() const { return m_size; }
    ContentNode *at(int row) const { return m_slots[static_cast<std::size_t>(m_begin + row)]; }
    void pushBack(ContentNode *node);
    void pushFront(ContentNode *node);
    void clear();

private:
    void grow(bool forFront);

    std::unique_ptr<ContentNode *[]> m_slots;
    int m_begin = 0;
    int m_size = 0;
    int m_capacity = 0;
    bool m_frontUsed = false; // room is kept at the front only once a node went there
};

class ContentNode {
public:
    const QString &Text() const
    {
        switch (m_shown) {
        case Shown::CaptionCZ:
            return m_record->CaptionCZ;
        case Shown::CaptionEN:
            return m_record->CaptionEN;
        default:
            return m_ownText ? *m_ownText : noText();
        }
    }
    void SetText(const QString &text);
    // The node's constness does not reach its record, as if the node held it by pointer.
    TNodeRecord *Data() const { return m_record ? &*m_record : nullptr; }

    ContentNode *Parent() const { return m_parent; }
    int Depth() const { return m_depth; } // 0 for a root
    int ChildCount() const { return m_children.size(); }
    ContentNode *Child(int row) const { return m_children.at(row); }

private:
    friend class ContentTree;
    enum class Shown : unsigned char { Own, CaptionCZ, CaptionEN };

    static const QString &noText();
    void releaseRecord();

    // The record first: a relabelling pass reads its captions and the few fields after it.
    mutable std::optional<TNodeRecord> m_record;
    Shown m_shown = Shown::Own;
    int m_depth = 0;
    // Kept by the tree's index: position among siblings and in the pre-order walk.
    mutable int m_row = 0;
    mutable int m_flatIndex = 0;
    ContentTree *m_tree = nullptr;
    ContentNode *m_parent = nullptr;
    std::unique_ptr<QString> m_ownText; // a text that is none of the captions; rare
    NodeList m_children;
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
    int Count() const { return m_count; }
    // Node i of the pre-order walk (each node before its children, the first root at 0), or
    // nullptr outside 0..Count()-1. Constant time once the index is built, so a walk in
    // ascending order is linear.
    ContentNode *GetNodeFromIndex(int index) const
    {
        if (!m_indexValid)
            ensureIndex();
        if (index < 0 || index >= m_count)
            return nullptr;
        return m_flat[static_cast<std::size_t>(index)];
    }

    int RootCount() const { return m_roots.size(); }
    ContentNode *Root(int row) const { return m_roots.at(row); }
    // Position of node among its parent's children (or among the roots).
    int RowOf(const ContentNode *node) const;
    int FlatIndexOf(const ContentNode *node) const;

    // Releases the record of every node; the nodes stay, with their texts.
    void ReleaseRecords();

    // Goes up whenever the text of a node changes, so a view repaints only when there is
    // something new to show.
    unsigned long TextRevision() const { return m_textRevision; }

private:
    friend class ContentNode;
    static constexpr int BlockSize = 512;

    ContentNode *add(ContentNode *parent, bool first, const QString &text,
                     std::unique_ptr<TNodeRecord> record);
    ContentNode &newNode();
    ContentNode &nodeAt(int insertion) const;
    void ensureIndex() const;

    // Storage only, in order of insertion; a block never moves, so nodes keep their addresses.
    std::vector<std::unique_ptr<ContentNode[]>> m_blocks;
    int m_count = 0;
    NodeList m_roots;
    mutable std::vector<ContentNode *> m_flat; // the pre-order walk, rebuilt after a change
    mutable bool m_indexValid = true;
    unsigned long m_textRevision = 0;
};
