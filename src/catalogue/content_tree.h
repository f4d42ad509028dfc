#pragma once
// The content tree: an ordered forest of topic nodes, each with a display text and the record of
// its topic. The loader adds nodes at either end of a parent's children; everything else reads
// the tree by flat pre-order index or through parent/child links.
//
// A collection may hold a million topics, so a node is kept small: it carries its record inline,
// knows its children only by how many went first and last (the table of children and the
// pre-order walk are built when first read), and shows the captions the whole tree shows unless
// it was given a text of its own. A loader fills runs of nodes on several threads (NodeRun),
// with their captions in one block of text per run.

#include "catalogue/node_record.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class ContentNode;
class ContentTree;
class ContentTreeCore;
class NodeRun;

class ContentNode {
  public:
    const QString &Text() const;
    void SetText(const QString &text);
    // The node's constness does not reach its record, as if the node held it by pointer. Null for
    // a node added without one, and for every node once the tree's records are released.
    TNodeRecord *Data() const;

    ContentNode *Parent() const { return m_parent; }
    int Depth() const; // 0 for a root
    int ChildCount() const { return m_fronts + m_backs; }
    ContentNode *Child(int row) const;

  private:
    friend class ContentTree;
    friend class ContentTreeCore;
    friend class NodeRun;
    // ByTree: the caption the whole tree shows (ContentTree::ShowCaptions).
    enum Shown : std::uint32_t { ByTree, CaptionCZ, CaptionEN, Own };
    static constexpr std::uint32_t MaxOrdinal = (1u << 28) - 1;

    Shown shown() const { return static_cast<Shown>(m_shown); }
    int row() const;

    // The record first, its tail padding taken by the bits after it.
    [[no_unique_address]] mutable TNodeRecord m_record;
    std::uint32_t m_ordinal : 28 = 0; // among the siblings added at the same end, in order
    std::uint32_t m_addedFirst : 1 = 0;
    std::uint32_t m_shown : 2 = ByTree;
    std::uint32_t m_hasRecord : 1 = 0;
    ContentTreeCore *m_tree = nullptr;
    ContentNode *m_parent = nullptr;
    int m_fronts = 0; // children added as the first one, then as the last one
    int m_backs = 0;
    int m_childrenAt = 0; // where its children begin in the tree's table of children
    mutable int m_flatIndex = 0;
};

class ContentTree {
  public:
    ContentTree();
    ~ContentTree();
    ContentTree(const ContentTree &) = delete;
    ContentTree &operator=(const ContentTree &) = delete;

    // Exchanges the whole contents of two trees; nodes keep their addresses.
    void Swap(ContentTree &other) noexcept;
    void Clear();

    ContentNode *AddObject(const QString &text, std::unique_ptr<TNodeRecord> record);
    ContentNode *AddObjectFirst(const QString &text, std::unique_ptr<TNodeRecord> record);
    // With no parent these add a root, as the last or the first one.
    ContentNode *AddChildObject(ContentNode *parent, const QString &text,
                                std::unique_ptr<TNodeRecord> record);
    ContentNode *AddChildObjectFirst(ContentNode *parent, const QString &text,
                                     std::unique_ptr<TNodeRecord> record);

    // Number of all nodes, at every depth.
    int Count() const;
    // Node i of the pre-order walk (each node before its children, the first root at 0), or
    // nullptr outside 0..Count()-1. Constant time once the walk is built (at the first call after
    // a change), so a walk in ascending order is linear.
    ContentNode *GetNodeFromIndex(int index) const;

    int RootCount() const;
    ContentNode *Root(int row) const;
    // Position of node among its parent's children (or among the roots).
    int RowOf(const ContentNode *node) const;
    int FlatIndexOf(const ContentNode *node) const;

    // Sets the text of every node to its Czech (czech) or its English caption, as setting each
    // node's text in turn would, without visiting the nodes that show the tree's captions already.
    void ShowCaptions(bool czech);

    // Releases the record of every node (Data() is null from then on); the nodes stay, with
    // their texts. The memory goes with the tree.
    void ReleaseRecords();

    // Goes up whenever the text of a node changes, so a view repaints only when there is
    // something new to show.
    unsigned long TextRevision() const;

    // For a loader that makes its nodes ahead, on several threads: the tree takes over a run (in
    // the order the nodes are to count as added), then each of its nodes is placed as
    // AddChildObject or AddChildObjectFirst would add it. Nodes show their Czech captions.
    void Adopt(NodeRun &&run);
    void Place(ContentNode *node, ContentNode *parent, bool first);
    // Builds the table of children now rather than at the first read, on the loader's thread.
    void BuildIndex() const;

    // Empties the tree without releasing its memory, for a process that is about to exit: the
    // system takes the memory back at once, where a million nodes freed one by one take a while.
    void ForgetAtExit();

  private:
    friend class ContentNode;
    friend class NodeRun;
    ContentNode *add(ContentNode *parent, bool first, const QString &text,
                     std::unique_ptr<TNodeRecord> record);

    std::unique_ptr<ContentTreeCore> m_core; // never null; nodes point to it, so a swap keeps them
};

// Nodes made before they are placed, each with a record, for ContentTree::Adopt: made, filled and
// counted on any thread. The captions are decoded into one block of text the run owns.
class NodeRun {
  public:
    // nodes: how many; captionBytes: the bytes of every caption to be decoded, all together.
    NodeRun(const ContentTree &tree, int nodes, std::size_t captionBytes);
    NodeRun(NodeRun &&) noexcept;
    NodeRun &operator=(NodeRun &&) noexcept;
    ~NodeRun();

    int size() const { return m_size; }
    ContentNode *node(int i) { return &m_nodes[static_cast<std::size_t>(i)]; }
    TNodeRecord &record(int i) { return node(i)->m_record; }
    // A caption in Windows-1250 as text, kept in the run's block (never copied to the heap).
    QString caption(std::string_view bytes);
    // The record of a node made by a run, adopted since or not, without a look at the node's own
    // bits: a loader counts documents into records while other threads place nodes.
    static TNodeRecord &RecordOf(ContentNode &node) { return node.m_record; }

  private:
    friend class ContentTree;
    std::unique_ptr<ContentNode[]> m_nodes;
    int m_size = 0;
    std::unique_ptr<char16_t[]> m_text;
    std::size_t m_textUsed = 0;
    std::size_t m_textCapacity = 0;
};
