#include "catalogue/content_tree.h"

void ContentTree::Clear()
{
    m_roots.clear();
    m_nodes.clear();
    m_flat.clear();
    m_indexValid = true;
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
    ContentNode &node = m_nodes.emplace_back();
    node.m_text = text;
    node.m_record = std::move(record);
    node.m_parent = parent;
    node.m_depth = parent ? parent->m_depth + 1 : 0;

    std::deque<ContentNode *> *siblings = &m_roots;
    if (parent) {
        if (!parent->m_children)
            parent->m_children = std::make_unique<std::deque<ContentNode *>>();
        siblings = parent->m_children.get();
    }
    if (first)
        siblings->push_front(&node);
    else
        siblings->push_back(&node);
    m_indexValid = false;
    return &node;
}

void ContentTree::ensureIndex() const
{
    if (m_indexValid)
        return;
    // One iterative pre-order pass; an explicit stack keeps deep trees off the call stack.
    m_flat.clear();
    m_flat.reserve(m_nodes.size());
    std::vector<std::pair<const std::deque<ContentNode *> *, std::size_t>> stack;
    stack.emplace_back(&m_roots, 0);
    while (!stack.empty()) {
        auto &[siblings, next] = stack.back();
        if (next == siblings->size()) {
            stack.pop_back();
            continue;
        }
        ContentNode *node = (*siblings)[next];
        node->m_row = static_cast<int>(next);
        node->m_flatIndex = static_cast<int>(m_flat.size());
        ++next;
        m_flat.push_back(node);
        if (node->m_children && !node->m_children->empty())
            stack.emplace_back(node->m_children.get(), 0);
    }
    m_indexValid = true;
}

ContentNode *ContentTree::GetNodeFromIndex(int index) const
{
    ensureIndex();
    if (index < 0 || index >= static_cast<int>(m_flat.size()))
        return nullptr;
    return m_flat[static_cast<std::size_t>(index)];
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
    for (ContentNode &node : m_nodes)
        node.m_record.reset();
}
