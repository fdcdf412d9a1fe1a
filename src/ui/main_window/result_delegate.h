#pragma once

#include <QStyledItemDelegate>

namespace zwirnel {

// Draws the result list's items as usual, every row the same given height; a check box the
// user may not tick (an entry in a protected folder) is drawn disabled, so that it does not
// look like one that takes a click.
class ResultDelegate : public QStyledItemDelegate {
public:
    ResultDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int height_;
};

}  // namespace zwirnel
