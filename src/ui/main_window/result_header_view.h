#pragma once

#include <QHeaderView>

namespace zwirnel {

// The result list's header: each column's image (the model's decoration) stands to the right
// of its caption instead of before it.
class ResultHeaderView : public QHeaderView {
public:
    explicit ResultHeaderView(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};

}  // namespace zwirnel
