#pragma once

#include <QStyledItemDelegate>

namespace zwirnel {

// Draws the result list's items as usual, every row the same given height; a check box the
// user may not tick (an entry in a protected folder) is drawn disabled, so that it does not
// look like one that takes a click. The list is flat: a set's entries are drawn one step of
// the tree's indentation further in than their header, where a tree would place them (the
// view's visualRect of such a cell leaves that room out already; painting is given the
// whole cell).
class ResultDelegate : public QStyledItemDelegate {
public:
    ResultDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // The room an entry's first cell leaves before its content; 0 elsewhere.
    static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index);
    static QStyleOptionViewItem Indented(const QStyleOptionViewItem& option, const QModelIndex& index);

    int height_;
};

}  // namespace zwirnel
