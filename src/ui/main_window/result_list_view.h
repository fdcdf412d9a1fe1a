#pragma once

#include <QTreeView>

namespace zwirnel {

// The result list. Moving to a row scrolls it into view up and down only: a click on a wide
// cell ("Verzeichnis") would otherwise scroll the list sideways and hide names and check boxes.
class ResultListView : public QTreeView {
public:
    explicit ResultListView(QWidget* parent) : QTreeView(parent) {}

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};

}  // namespace zwirnel
