#include "catalogue/content_tree.h"

#include "platform/win1250.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#if UINTPTR_MAX == UINT64_MAX
// The memory a topic takes counts on this; the record's tail padding holds the node's bits.
static_assert(sizeof(ContentNode) == 128);
#endif

// What a tree holds. Nodes point here rather than at the tree, so two trees can swap contents.
class ContentTreeCore {
  public:
    struct Block {
        std::unique_ptr<ContentNode[]> nodes;
        int size = 0;
        int capacity = 0;
    };
    // Blocks double in size from the first, so a small tree stays small and a large one takes its
    // blocks straight from the system, which has them back as soon as the tree goes.
    static constexpr int FirstBlock = 16;
    static constexpr int LargestBlock = 4096;

    template <class F> void forEachNode(F &&f)
    {
        for (Block &block : blocks)
            for (int i = 0; i < block.size; ++i)
                f(block.nodes[static_cast<std::size_t>(i)]);
    }
    ContentNode &newNode();
    void invalidate() { childrenValid = flatValid = false; }
    void ensureChildren();
    void ensureFlat();

    // Storage only, in order of insertion; a block never moves, so nodes keep their addresses.
    std::vector<Block> blocks;
    std::vector<std::unique_ptr<char16_t[]>> texts; // the captions of adopted runs
    int count = 0;
    int rootFronts = 0;
    int rootBacks = 0;
    // The roots, then the children of each node from its m_childrenAt; rebuilt after a change.
    std::vector<ContentNode *> children;
    bool childrenValid = true;
    std::vector<ContentNode *> flat; // the pre-order walk, built at its first use after a change
    bool flatValid = true;
    bool czech = true;          // which caption the nodes shown ByTree show
    std::size_t exceptions = 0; // nodes with a record that do not show ByTree
    std::unordered_map<const ContentNode *, QString> ownTexts;
    bool released = false;
    unsigned long revision = 0;
};

namespace {

// Relabelling gives a node one of its captions, mostly the one it shows already; noting which
// caption it is then touches no string data at all.
bool sameText(const QString &a, const QString &b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

ContentNode &ContentTreeCore::newNode()
{
    if (blocks.empty() || blocks.back().size == blocks.back().capacity) {
        const int size = blocks.empty()
                             ? FirstBlock
                             : std::clamp(2 * blocks.back().capacity, FirstBlock, LargestBlock);
        blocks.push_back(
            {std::make_unique<ContentNode[]>(static_cast<std::size_t>(size)), 0, size});
    }
    Block &block = blocks.back();
    ++count;
    return block.nodes[static_cast<std::size_t>(block.size++)];
}

void ContentTreeCore::ensureChildren()
{
    if (childrenValid)
        return;
    // Every node comes after its parent in insertion order, so one pass finds each node's
    // children their place before it finds the children themselves.
    children.resize(static_cast<std::size_t>(count));
    int next = rootFronts + rootBacks;
    forEachNode([&](ContentNode &node) {
        // Only a parent's place is ever read; a leaf's node is left as it is (and out of the
        // cache's way: the pass is all memory traffic).
        if (node.ChildCount() > 0) {
            node.m_childrenAt = next;
            next += node.ChildCount();
        }
        const int base = node.m_parent ? node.m_parent->m_childrenAt : 0;
        children[static_cast<std::size_t>(base + node.row())] = &node;
    });
    childrenValid = true;
}

void ContentTreeCore::ensureFlat()
{
    if (flatValid)
        return;
    ensureChildren();
    // One iterative pre-order pass; an explicit stack keeps deep trees off the call stack.
    flat.clear();
    flat.reserve(static_cast<std::size_t>(count));
    std::vector<std::pair<int, int>> stack; // runs of the table of children still to visit
    stack.emplace_back(0, rootFronts + rootBacks);
    while (!stack.empty()) {
        auto &[next, end] = stack.back();
        if (next == end) {
            stack.pop_back();
            continue;
        }
        ContentNode *node = children[static_cast<std::size_t>(next++)];
        node->m_flatIndex = static_cast<int>(flat.size());
        flat.push_back(node);
        if (node->ChildCount() > 0)
            stack.emplace_back(node->m_childrenAt, node->m_childrenAt + node->ChildCount());
    }
    flatValid = true;
}

const QString &ContentNode::Text() const
{
    switch (shown()) {
    case ByTree:
        return m_tree->czech ? m_record.CaptionCZ : m_record.CaptionEN;
    case CaptionCZ:
        return m_record.CaptionCZ;
    case CaptionEN:
        return m_record.CaptionEN;
    default:
        return m_tree->ownTexts.find(this)->second;
    }
}

void ContentNode::SetText(const QString &text)
{
    ContentTreeCore &tree = *m_tree;
    Shown wanted = Own;
    if (m_hasRecord && !tree.released) {
        if (sameText(text, m_record.CaptionCZ))
            wanted = CaptionCZ;
        else if (sameText(text, m_record.CaptionEN))
            wanted = CaptionEN;
    }
    if (wanted == (tree.czech ? CaptionCZ : CaptionEN))
        wanted = ByTree;
    if (wanted == Own) {
        if (shown() == Own) {
            QString &own = tree.ownTexts.find(this)->second;
            if (sameText(own, text))
                return;
            own = text;
        } else {
            tree.ownTexts.emplace(this, text);
        }
    } else {
        if (wanted == shown())
            return;
        if (shown() == Own)
            tree.ownTexts.erase(this);
    }
    if (m_hasRecord) {
        tree.exceptions += (wanted != ByTree);
        tree.exceptions -= (shown() != ByTree);
    }
    m_shown = wanted;
    ++tree.revision;
}

TNodeRecord *ContentNode::Data() const
{
    return m_hasRecord && !m_tree->released ? &m_record : nullptr;
}

int ContentNode::Depth() const
{
    int depth = 0;
    for (const ContentNode *node = m_parent; node; node = node->m_parent)
        ++depth;
    return depth;
}

ContentNode *ContentNode::Child(int row) const
{
    m_tree->ensureChildren();
    return m_tree->children[static_cast<std::size_t>(m_childrenAt + row)];
}

int ContentNode::row() const
{
    // Those added first stand in reverse order of adding before those added last.
    const int fronts = m_parent ? m_parent->m_fronts : m_tree->rootFronts;
    const int ordinal = static_cast<int>(m_ordinal);
    return m_addedFirst ? fronts - 1 - ordinal : fronts + ordinal;
}

ContentTree::ContentTree() : m_core(std::make_unique<ContentTreeCore>()) {}

ContentTree::~ContentTree() = default;

void ContentTree::Swap(ContentTree &other) noexcept
{
    m_core.swap(other.m_core);
}

void ContentTree::Clear()
{
    const unsigned long revision = m_core->revision;
    *m_core = ContentTreeCore();
    m_core->revision = revision + 1;
}

ContentNode *ContentTree::AddObject(const QString &text, std::unique_ptr<TNodeRecord> record)
{
    return add(nullptr, false, text, std::move(record));
}

ContentNode *ContentTree::AddObjectFirst(const QString &text, std::unique_ptr<TNodeRecord> record)
{
    return add(nullptr, true, text, std::move(record));
}

ContentNode *ContentTree::AddChildObject(ContentNode *parent, const QString &text,
                                         std::unique_ptr<TNodeRecord> record)
{
    return add(parent, false, text, std::move(record));
}

ContentNode *ContentTree::AddChildObjectFirst(ContentNode *parent, const QString &text,
                                              std::unique_ptr<TNodeRecord> record)
{
    return add(parent, true, text, std::move(record));
}

ContentNode *ContentTree::add(ContentNode *parent, bool first, const QString &text,
                              std::unique_ptr<TNodeRecord> record)
{
    const QString shown = text; // text may be a caption of the record that moves next
    ContentNode &node = m_core->newNode();
    node.m_tree = m_core.get();
    if (record) {
        node.m_record = std::move(*record);
        node.m_hasRecord = 1;
    }
    Place(&node, parent, first);
    node.SetText(shown);
    return &node;
}

void ContentTree::Place(ContentNode *node, ContentNode *parent, bool first)
{
    int &fronts = parent ? parent->m_fronts : m_core->rootFronts;
    int &backs = parent ? parent->m_backs : m_core->rootBacks;
    int &end = first ? fronts : backs;
    if (static_cast<std::uint32_t>(end) >= ContentNode::MaxOrdinal)
        throw std::length_error("too many children at one end of a node");
    node->m_parent = parent;
    node->m_ordinal = static_cast<std::uint32_t>(end++);
    node->m_addedFirst = first;
    m_core->invalidate();
}

void ContentTree::Adopt(NodeRun &&run)
{
    ContentTreeCore &core = *m_core;
    if (!core.czech) {
        // A tree that shows English captions: the new nodes show their Czech ones all the same.
        for (int i = 0; i < run.m_size; ++i)
            run.node(i)->m_shown = ContentNode::CaptionCZ;
        core.exceptions += static_cast<std::size_t>(run.m_size);
    }
    if (run.m_size > 0)
        core.blocks.push_back({std::move(run.m_nodes), run.m_size, run.m_size});
    if (run.m_text)
        core.texts.push_back(std::move(run.m_text));
    core.count += run.m_size;
    run.m_size = 0;
    run.m_textUsed = run.m_textCapacity = 0;
    core.invalidate();
}

void ContentTree::BuildIndex() const
{
    m_core->ensureChildren();
}

int ContentTree::Count() const
{
    return m_core->count;
}

ContentNode *ContentTree::GetNodeFromIndex(int index) const
{
    if (index < 0 || index >= m_core->count)
        return nullptr;
    m_core->ensureFlat();
    return m_core->flat[static_cast<std::size_t>(index)];
}

int ContentTree::RootCount() const
{
    return m_core->rootFronts + m_core->rootBacks;
}

ContentNode *ContentTree::Root(int row) const
{
    m_core->ensureChildren();
    return m_core->children[static_cast<std::size_t>(row)];
}

int ContentTree::RowOf(const ContentNode *node) const
{
    return node->row();
}

int ContentTree::FlatIndexOf(const ContentNode *node) const
{
    m_core->ensureFlat();
    return node->m_flatIndex;
}

void ContentTree::ShowCaptions(bool czech)
{
    ContentTreeCore &core = *m_core;
    if (core.czech == czech && core.exceptions == 0)
        return;
    if (core.exceptions > 0) {
        // Nodes of a text of their own, or of the other caption: rare, so a walk is fine. A node
        // without a record keeps its own text.
        core.exceptions = 0;
        core.forEachNode([](ContentNode &node) {
            if (node.m_hasRecord)
                node.m_shown = ContentNode::ByTree;
        });
        std::erase_if(core.ownTexts, [](const auto &entry) { return entry.first->m_hasRecord; });
    }
    core.czech = czech;
    ++core.revision;
}

void ContentTree::ReleaseRecords()
{
    m_core->released = true;
}

unsigned long ContentTree::TextRevision() const
{
    return m_core->revision;
}

void ContentTree::ForgetAtExit()
{
    // Kept reachable from here (volatile, so the store stays), so that a leak checker does not
    // count it as lost.
    [[maybe_unused]] static ContentTreeCore *volatile forgotten = nullptr;
    forgotten = m_core.release();
    m_core = std::make_unique<ContentTreeCore>();
}

NodeRun::NodeRun(const ContentTree &tree, int nodes, std::size_t captionBytes)
    : m_nodes(std::make_unique_for_overwrite<ContentNode[]>(static_cast<std::size_t>(nodes))),
      m_size(nodes), m_textCapacity(captionBytes)
{
    if (captionBytes > 0)
        m_text = std::make_unique_for_overwrite<char16_t[]>(captionBytes);
    for (int i = 0; i < nodes; ++i) {
        node(i)->m_tree = tree.m_core.get();
        node(i)->m_hasRecord = 1;
    }
}

NodeRun::NodeRun(NodeRun &&) noexcept = default;
NodeRun &NodeRun::operator=(NodeRun &&) noexcept = default;
NodeRun::~NodeRun() = default;

QString NodeRun::caption(std::string_view bytes)
{
    // The code page has one character per byte, so the block, sized by the bytes, never runs out;
    // a caller that counted wrong still gets its text, on the heap.
    if (bytes.size() > m_textCapacity - m_textUsed)
        return DecodeWindows1250(bytes);
    QChar *begin = reinterpret_cast<QChar *>(m_text.get() + m_textUsed);
    QChar *end = DecodeWindows1250Into(bytes, begin);
    m_textUsed += static_cast<std::size_t>(end - begin);
    return QString::fromRawData(begin, end - begin);
}
