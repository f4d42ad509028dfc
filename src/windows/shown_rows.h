#pragma once
// The rows a tree view has on screen, for telling it of changed texts without a pass over every
// row it could show.

#include <QItemSelection>

class QTreeView;

// The rows in the view's viewport, as one run of siblings for each parent they have.
QItemSelection ShownRows(const QTreeView &view);
