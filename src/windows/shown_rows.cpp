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
    // Rows by their place on screen, a pixel line at a time: indexAt goes straight to the row at
    // a height, where visualRect and indexBelow look a row up in the view's list of rows from
    // where they looked last, a pass over every row of a large expanded tree for the top one.
    const int bottom = view.viewport()->height();
    QModelIndex previous;
    for (int y = 0; y < bottom; ++y) {
        const QModelIndex row = view.indexAt(QPoint(0, y));
        if (!row.isValid())
            break;
        if (row == previous)
            continue;
        previous = row;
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
