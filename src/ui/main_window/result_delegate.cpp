/*
 * Sizes and paints the result list's cells. An entry's first cell is the special case: Indent
 * measures the room before its content, sizeHint adds it to the width, and paint fills it with the
 * row's background and hands the base class a cell moved in by the same amount. After that, paint
 * goes once more over a check box that the model shows but does not let the user change.
 */
#include "ui/main_window/result_delegate.h"

#include "ui/main_window/result_model.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTreeView>

namespace zwirnel {

int ResultDelegate::Indent(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    return tree && index.column() == 0 && ResultModel::IsEntry(index) ? tree->indentation() : 0;
}

QStyleOptionViewItem ResultDelegate::Indented(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QStyleOptionViewItem indented = option;
    const int indent = Indent(option, index);
    // The room lies where reading starts. With an indentation of 20, a cell over x 0 to 199
    // becomes 20 to 199, or 0 to 179 from right to left.
    if (option.direction == Qt::RightToLeft)
        indented.rect.adjust(0, 0, -indent, 0);
    else
        indented.rect.adjust(indent, 0, 0, 0);
    return indented;
}

QSize ResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    size.rwidth() += Indent(option, index);
    return size;
}

void ResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& cell,
                           const QModelIndex& index) const
{
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (Indent(cell, index) > 0) {
        // The room before an entry looks as a tree's branches do: the row's background.
        QStyleOptionViewItem room = cell;
        room.rect.setWidth(Indent(cell, index));
        if (cell.direction == Qt::RightToLeft)
            room.rect.moveRight(cell.rect.right());
        style->drawPrimitive(QStyle::PE_PanelItemViewRow, &room, painter, widget);
    }
    const QStyleOptionViewItem option = Indented(cell, index);
    QStyledItemDelegate::paint(painter, option, index);
    // The base class fills in a copy of its own while painting, so the check state and features
    // have to be fetched again here.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (!item.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) ||
        index.flags().testFlag(Qt::ItemIsUserCheckable))
        return;
    // The check box once more over the one just drawn, on the row's own background.
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
    painter->save();
    // The panel below is drawn with the whole cell's rectangle; without the clip it would cover
    // the icon and text already painted.
    painter->setClipRect(box);
    painter->fillRect(box, item.palette.brush(QPalette::Normal, QPalette::Base));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
    item.rect = box;
    item.state &= ~(QStyle::State_Enabled | QStyle::State_HasFocus);
    item.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    item.palette.setCurrentColorGroup(QPalette::Disabled);
    // Faded as well: on a dark palette the style's disabled box is hardly told from the other.
    painter->setOpacity(0.45);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &item, painter, widget);
    painter->restore();
}

}  // namespace zwirnel
