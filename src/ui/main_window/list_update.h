#pragma once

#include "scan/result_tree.h"

#include <QWidget>

namespace zwirnel {

// BeginUpdate to EndUpdate of the list for as long as it lives: the tree counts the update
// and the view is not repainted until it ends.
class ListUpdate {
public:
    ListUpdate(ResultTree& tree, QWidget& view) : tree_(tree), view_(view)
    {
        tree_.BeginUpdate();
        view_.setUpdatesEnabled(false);
    }
    ~ListUpdate()
    {
        view_.setUpdatesEnabled(true);
        tree_.EndUpdate();
    }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    ResultTree& tree_;
    QWidget& view_;
};

}  // namespace zwirnel
