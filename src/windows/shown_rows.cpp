#include "windows/shown_rows.h"

#include <QTreeView>

#include <algorithm>
#include <vector>

QItemSelection ShownRows(const QTreeView &view)
{
    // The rows of one parent on screen are one run, whatever lies between them: rows between two
    // shown siblings are on screen too, with every row under them.
    struct Run {
        QModelIndex parent;
        int first;
        int last;
    };
    std::vector<Run> runs;
    const int bottom = view.viewport()->height();
    for (QModelIndex row = view.indexAt(QPoint(0, 0));
         row.isValid() && view.visualRect(row).top() < bottom; row = view.indexBelow(row)) {
        const QModelIndex parent = row.parent();
        auto run = std::find_if(runs.begin(), runs.end(),
                                [&](const Run &r) { return r.parent == parent; });
        if (run == runs.end())
            runs.push_back({parent, row.row(), row.row()});
        else
            run->last = std::max(run->last, row.row());
    }
    QItemSelection rows;
    for (const Run &run : runs) {
        const QAbstractItemModel *model = view.model();
        rows.select(model->index(run.first, 0, run.parent), model->index(run.last, 0, run.parent));
    }
    return rows;
}
