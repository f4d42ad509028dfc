#include "windows/shown_rows.h"

#include <QTreeView>

QItemSelection ShownRows(const QTreeView &view)
{
    QItemSelection rows;
    const int bottom = view.viewport()->height();
    QModelIndex first;
    QModelIndex last;
    for (QModelIndex row = view.indexAt(QPoint(0, 0));
         row.isValid() && view.visualRect(row).top() < bottom; row = view.indexBelow(row)) {
        if (last.isValid() && row.parent() == last.parent() && row.row() == last.row() + 1) {
            last = row;
            continue;
        }
        if (first.isValid())
            rows.select(first, last);
        first = last = row;
    }
    if (first.isValid())
        rows.select(first, last);
    return rows;
}
