/*
 * Lets a flat model look and behave like a tree of sets. Whether a set is open is kept in the
 * model, so the arrow, the keys and the double click all end in SetOpen, which passes the request
 * on, and the painting asks the model again. Input that concerns no set goes on to QTreeView.
 */
#include "ui/main_window/result_list_view.h"

#include "ui/main_window/result_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>

namespace zwirnel {

void ResultListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(index, hint);
    // The base class may have scrolled both ways; putting the old value back leaves only the
    // vertical move.
    horizontalScrollBar()->setValue(sideways);
}

QRect ResultListView::visualRect(const QModelIndex& index) const
{
    QRect cell = QTreeView::visualRect(index);
    if (cell.isValid() && index.column() == 0 && ResultModel::IsEntry(index)) {
        if (isRightToLeft())
            cell.adjust(0, 0, -indentation(), 0);
        else
            cell.adjust(indentation(), 0, 0, 0);
    }
    return cell;
}

ResultModel* ResultListView::Model() const
{
    // Unchecked cast: the view may be given a ResultModel or no model, but not a proxy around one.
    return static_cast<ResultModel*>(model());
}

bool ResultListView::isExpanded(const QModelIndex& index) const
{
    return Model() && Model()->IsOpen(index);
}

void ResultListView::expand(const QModelIndex& index)
{
    SetOpen(index, true);
}

void ResultListView::collapse(const QModelIndex& index)
{
    SetOpen(index, false);
}

void ResultListView::SetOpen(const QModelIndex& index, bool open)
{
    // The model ignores a row that cannot open or is already in the wanted state, so callers need
    // not test for either.
    if (Model())
        Model()->SetOpen(index.siblingAtColumn(0), open);
}

void ResultListView::MoveTo(const QModelIndex& index)
{
    // EntryIndex and HeaderOf answer with an invalid index when there is no such row; selection
    // and focus then stay as they are.
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// The arrow of a set's header, drawn as the tree draws it for a row with children.
void ResultListView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!Model() || !Model()->CanOpen(index))
        return;
    // The model reports no children for its rows, so the state that makes the style draw an arrow
    // is put together by hand.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    option.state = QStyle::State_Item | QStyle::State_Children;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    if (Model()->IsOpen(index))
        option.state |= QStyle::State_Open;
    if (selectionModel()->isRowSelected(index.row(), index.parent()))
        option.state |= QStyle::State_Selected;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
}

bool ResultListView::OnArrow(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!Model() || !Model()->CanOpen(index))
        return false;
    // The arrow takes the room between the column's left edge and the header's content: with the
    // column at 0 and the content at 20, x 0 to 19 hit it. The column's position follows sideways
    // scrolling.
    const QRect cell = visualRect(index.siblingAtColumn(0));
    const int left = header()->sectionViewportPosition(0);
    return point.x() >= left && point.x() < cell.left();
}

void ResultListView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex().siblingAtColumn(0);
    ResultModel* model = Model();
    if (!model || !current.isValid() || state() == EditingState) {
        QTreeView::keyPressEvent(event);
        return;
    }
    // The style decides whether Left and Right also step between a header and its entries.
    const bool intoRows =
        style()->styleHint(QStyle::SH_ItemView_ArrowKeysNavigateIntoChildren, nullptr, this);
    const bool sideways = horizontalScrollBar()->value() != horizontalScrollBar()->minimum();
    const bool open = model->IsOpen(current);
    switch (event->key()) {
    case Qt::Key_Right:
        if (model->CanOpen(current) && !open) {
            SetOpen(current, true);
            return;
        }
        if (open && intoRows) {
            MoveTo(model->EntryIndex(current, 0));
            return;
        }
        break;
    case Qt::Key_Left:
        // While the list is scrolled sideways, Left does not close the set but goes to the base
        // class.
        if (open && !sideways) {
            SetOpen(current, false);
            return;
        }
        if (ResultModel::IsEntry(current) && intoRows) {
            MoveTo(model->HeaderOf(current));
            return;
        }
        break;
    // As in the tree, the key goes on to the search by typed text as well.
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
        SetOpen(current, true);
        break;
    case Qt::Key_Minus:
        SetOpen(current, false);
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

void ResultListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // A press on the arrow ends here, so it changes neither the selection nor the focused row.
    if (event->button() == Qt::LeftButton && OnArrow(point)) {
        const QModelIndex index = indexAt(point);
        SetOpen(index, !isExpanded(index));
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ResultListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The press before it has opened or closed the set already, as in the tree.
    if (OnArrow(point))
        return;
    // The base class emits doubleClicked, and a receiver may change the rows. The persistent index
    // follows its row or turns invalid, which is tested before the set is toggled.
    const QPersistentModelIndex index = indexAt(point);
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && index.isValid() && Model() && Model()->CanOpen(index))
        SetOpen(index, !isExpanded(index));
}

}  // namespace zwirnel
