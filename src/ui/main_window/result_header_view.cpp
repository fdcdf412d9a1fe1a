#include "ui/main_window/result_header_view.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionHeader>

namespace zwirnel {

ResultHeaderView::ResultHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void ResultHeaderView::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    option->icon = QIcon();  // drawn by paintSection, after the caption
}

void ResultHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const auto icon = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return;
    const QString caption = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The picture drawn for the screen's scale, at the size of the plain one.
    const QSize size = icon.availableSizes().value(0);
    // In the colour of the caption, so that it shows on a dark header as on a light one.
    QPixmap image = icon.pixmap(size, devicePixelRatioF());
    {
        QPainter tint(&image);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(image.rect(), palette().color(QPalette::ButtonText));
    }
    const QPoint topLeft(rect.left() + 2 * margin + fontMetrics().horizontalAdvance(caption),
                         rect.top() + (rect.height() - size.height()) / 2);
    painter->save();
    painter->setClipRect(rect.adjusted(0, 0, -margin, 0));
    painter->drawPixmap(QRect(topLeft, size), image);
    painter->restore();
}

}  // namespace zwirnel
