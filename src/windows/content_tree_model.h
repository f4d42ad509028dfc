#pragma once
// Shows the content tree in a tree view. The tree itself stays the one place that holds nodes;
// the model only reads it. While the table of contents loads, it may show the load's own tree,
// whose nodes the main tree then takes over.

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

    // After the tree was filled or cleared: shows it afresh.
    void reload();
    // Shows a tree being loaded, all in its place though not yet counted (TocLoad::Placed).
    void showLoading(const ContentTree &loading);
    // The tree being loaded was handed to the main tree (TocLoad::Finish), the very nodes: the
    // view keeps its rows, the rows it has expanded and its current one.
    void loadHandedOver();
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
    const ContentTree *m_shown;        // the main tree, or one being loaded
    unsigned long m_shownRevision = 0; // the tree's text revision the view last heard of
    QString m_title;
};
