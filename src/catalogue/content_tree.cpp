#include "catalogue/content_tree.h"

#include <algorithm>

void NodeList::pushBack(ContentNode *node)
{
    if (m_begin + m_size == m_capacity)
        grow(false);
    m_slots[static_cast<std::size_t>(m_begin + m_size)] = node;
    ++m_size;
}

void NodeList::pushFront(ContentNode *node)
{
    // The first child of a node that has none is as much the last: a well-ordered file adds every
    // first child this way, and the list should not keep room at its front for nothing.
    if (m_size == 0) {
        pushBack(node);
        return;
    }
    m_frontUsed = true;
    if (m_begin == 0)
        grow(true);
    --m_begin;
    m_slots[static_cast<std::size_t>(m_begin)] = node;
    ++m_size;
}

void NodeList::clear()
{
    m_slots.reset();
    m_begin = m_size = m_capacity = 0;
    m_frontUsed = false;
}

void NodeList::grow(bool forFront)
{
    // Doubling keeps both ends amortised constant; once nodes go first as well as last, the free
    // room is split between the two ends.
    const int capacity = std::max(2, 2 * m_capacity);
    const int begin = m_frontUsed ? (capacity - m_size + (forFront ? 1 : 0)) / 2 : 0;
    auto grown = std::make_unique<ContentNode *[]>(static_cast<std::size_t>(capacity));
    if (m_size > 0)
        std::copy_n(m_slots.get() + m_begin, m_size, grown.get() + begin);
    m_slots = std::move(grown);
    m_begin = begin;
    m_capacity = capacity;
}

const QString &ContentNode::noText()
{
    static const QString none;
    return none;
}

void ContentNode::SetText(const QString &text)
{
    // Relabelling sets each node's text to one of its captions, mostly the one it shows already;
    // noting which caption it is then touches no string data at all.
    Shown shown = Shown::Own;
    if (m_record) {
        if (text.isSharedWith(m_record->CaptionCZ))
            shown = Shown::CaptionCZ;
        else if (text.isSharedWith(m_record->CaptionEN))
            shown = Shown::CaptionEN;
    }
    if (shown == Shown::Own) {
        if (m_shown == Shown::Own && m_ownText && m_ownText->isSharedWith(text))
            return;
        if (m_ownText)
            *m_ownText = text;
        else
            m_ownText = std::make_unique<QString>(text);
    } else {
        if (shown == m_shown)
            return;
        m_ownText.reset();
    }
    m_shown = shown;
    ++m_tree->m_textRevision;
}

void ContentNode::releaseRecord()
{
    if (m_shown != Shown::Own) {
        m_ownText = std::make_unique<QString>(Text());
        m_shown = Shown::Own;
    }
    m_record.reset();
}

void ContentTree::Clear()
{
    m_roots.clear();
    m_blocks.clear();
    m_count = 0;
    m_flat.clear();
    m_indexValid = true;
    ++m_textRevision;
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

ContentNode &ContentTree::nodeAt(int insertion) const
{
    return m_blocks[static_cast<std::size_t>(insertion / BlockSize)]
                   [static_cast<std::size_t>(insertion % BlockSize)];
}

ContentNode &ContentTree::newNode()
{
    if (m_count == static_cast<int>(m_blocks.size()) * BlockSize)
        m_blocks.push_back(std::make_unique<ContentNode[]>(BlockSize));
    return nodeAt(m_count++);
}

ContentNode *ContentTree::add(ContentNode *parent, bool first, const QString &text,
                              std::unique_ptr<TNodeRecord> record)
{
    const QString shown = text; // text may be a caption of the record that moves next
    ContentNode &node = newNode();
    node.m_tree = this;
    node.m_parent = parent;
    node.m_depth = parent ? parent->m_depth + 1 : 0;
    if (record)
        node.m_record.emplace(std::move(*record));
    node.SetText(shown);

    NodeList &siblings = parent ? parent->m_children : m_roots;
    if (first)
        siblings.pushFront(&node);
    else
        siblings.pushBack(&node);
    m_indexValid = false;
    return &node;
}

void ContentTree::ensureIndex() const
{
    if (m_indexValid)
        return;
    // One iterative pre-order pass; an explicit stack keeps deep trees off the call stack.
    m_flat.clear();
    m_flat.reserve(static_cast<std::size_t>(m_count));
    std::vector<std::pair<const NodeList *, int>> stack;
    stack.emplace_back(&m_roots, 0);
    while (!stack.empty()) {
        auto &[siblings, next] = stack.back();
        if (next == siblings->size()) {
            stack.pop_back();
            continue;
        }
        ContentNode *node = siblings->at(next);
        node->m_row = next;
        node->m_flatIndex = static_cast<int>(m_flat.size());
        ++next;
        m_flat.push_back(node);
        if (node->m_children.size() > 0)
            stack.emplace_back(&node->m_children, 0);
    }
    m_indexValid = true;
}

int ContentTree::RowOf(const ContentNode *node) const
{
    ensureIndex();
    return node->m_row;
}

int ContentTree::FlatIndexOf(const ContentNode *node) const
{
    ensureIndex();
    return node->m_flatIndex;
}

void ContentTree::ReleaseRecords()
{
    for (int i = 0; i < m_count; ++i)
        nodeAt(i).releaseRecord();
}
