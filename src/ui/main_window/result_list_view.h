#pragma once

#include <QTreeView>

namespace zwirnel {

class ResultModel;

// The result list: a flat list of rows (see ResultModel) shown as a tree of sets. The sets
// open and close by the model, with the tree's own gestures: the arrow before a header, a
// double click on it, the arrow keys, + and -. Moving to a row scrolls it into view up and
// down only: a click on a wide cell ("Verzeichnis") would otherwise scroll the list sideways
// and hide names and check boxes.
class ResultListView : public QTreeView {
public:
    explicit ResultListView(QWidget* parent) : QTreeView(parent) {}

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // An entry's first cell begins one indentation further in, where its check box is.
    QRect visualRect(const QModelIndex& index) const override;

    // In place of the tree's own, which know nothing of the model's sets.
    bool isExpanded(const QModelIndex& index) const;
    void expand(const QModelIndex& index);
    void collapse(const QModelIndex& index);

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ResultModel* Model() const;
    void SetOpen(const QModelIndex& index, bool open);
    // Focuses and selects `index`'s row, as the arrow keys do.
    void MoveTo(const QModelIndex& index);
    // True when `point` is on the arrow before a set's header.
    bool OnArrow(const QPoint& point) const;
};

}  // namespace zwirnel
