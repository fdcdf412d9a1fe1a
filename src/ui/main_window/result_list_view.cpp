#include "ui/main_window/result_list_view.h"

#include <QScrollBar>

namespace zwirnel {

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

}  // namespace zwirnel
