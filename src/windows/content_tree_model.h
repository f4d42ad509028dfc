#pragma once
// Shows the content tree in a tree view. The tree itself stays the one place that holds nodes;
// the model only reads it.

#include <QAbstractItemModel>
#include <QItemSelection>
#include <QString>

#include <functional>

class ContentTree;
class ContentNode;

class ContentTreeModel : public QAbstractItemModel {
    Q_OBJECT
  public:
    explicit ContentTreeModel(ContentTree &tree, QObject *parent = nullptr);

    // After the tree was filled or cleared.
    void reload();
    // After the texts of all nodes were set, if any text is new: the rows on screen (shownRows,
    // asked for only then) are announced as changed. The layout stays, since the rows keep their
    // height, and a view draws the other rows with their new texts when they come into view.
    void textsChanged(const std::function<QItemSelection()> &shownRows);

    ContentNode *nodeAt(const QModelIndex &index) const;
    QModelIndex indexOf(const ContentNode *node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The header is hidden, but screen readers read it: the tree's name.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setTitle(const QString &title);
    Qt::ItemFlags flags(const QModelIndex &index) const override;

  private:
    ContentTree &m_tree;
    unsigned long m_shownRevision = 0; // the tree's text revision the view last heard of
    QString m_title;
};
