#include "ui/main_window/result_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace zwirnel {

QSize ResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
}

void ResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    if (!item.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) ||
        index.flags().testFlag(Qt::ItemIsUserCheckable))
        return;
    // The check box once more over the one just drawn, on the row's own background.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, widget);
    painter->save();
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
