#include "windows/content_tree_model.h"

#include "catalogue/content_tree.h"
#include "core/shown_text.h"

ContentTreeModel::ContentTreeModel(ContentTree &tree, QObject *parent)
    : QAbstractItemModel(parent), m_tree(tree), m_shown(&tree)
{
}

void ContentTreeModel::reload()
{
    beginResetModel();
    m_shown = &m_tree;
    m_shownRevision = m_tree.TextRevision();
    endResetModel();
}

void ContentTreeModel::showLoading(const ContentTree &loading)
{
    beginResetModel();
    m_shown = &loading;
    m_shownRevision = loading.TextRevision();
    endResetModel();
}

void ContentTreeModel::loadHandedOver()
{
    m_shown = &m_tree;
}

void ContentTreeModel::textsChanged(const std::function<QItemSelection()> &shownRows)
{
    // Every refresh sets every node's text, nearly always to what it was; the view hears only of
    // real changes (a change of language). A layout change would have it lay out every row it
    // could show again, a million of them in a tree expanded all through.
    if (m_shown->TextRevision() == m_shownRevision)
        return;
    m_shownRevision = m_shown->TextRevision();
    for (const QItemSelectionRange &run : shownRows())
        emit dataChanged(run.topLeft(), run.bottomRight(),
                         {Qt::DisplayRole, Qt::AccessibleTextRole});
}

ContentNode *ContentTreeModel::nodeAt(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<ContentNode *>(index.internalPointer()) : nullptr;
}

QModelIndex ContentTreeModel::indexOf(const ContentNode *node) const
{
    if (!node)
        return {};
    return createIndex(m_shown->RowOf(node), 0, const_cast<ContentNode *>(node));
}

QModelIndex ContentTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_shown->RootCount() ? createIndex(row, 0, m_shown->Root(row)) : QModelIndex();
    ContentNode *node = nodeAt(parent);
    return row < node->ChildCount() ? createIndex(row, 0, node->Child(row)) : QModelIndex();
}

QModelIndex ContentTreeModel::parent(const QModelIndex &child) const
{
    ContentNode *node = nodeAt(child);
    return node ? indexOf(node->Parent()) : QModelIndex();
}

int ContentTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return parent.isValid() ? nodeAt(parent)->ChildCount() : m_shown->RootCount();
}

int ContentTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ContentTreeModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    ContentNode *node = nodeAt(index);
    return node ? QVariant(ShownText(node->Text())) : QVariant();
}

Qt::ItemFlags ContentTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant ContentTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_title;
    return {};
}

void ContentTreeModel::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    // Not announced: the header is hidden and screen readers ask for its text when they read it;
    // headerDataChanged would have the view lay out every unfolded row again.
    m_title = title;
}
