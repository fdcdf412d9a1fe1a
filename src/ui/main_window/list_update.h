#pragma once

#include <QWidget>

namespace zwirnel {

// The list is not repainted for as long as this lives, so that a command that changes many
// rows shows them once, changed.
class ListUpdate {
public:
    explicit ListUpdate(QWidget& view) : view_(view) { view_.setUpdatesEnabled(false); }
    ~ListUpdate() { view_.setUpdatesEnabled(true); }
    ListUpdate(const ListUpdate&) = delete;
    ListUpdate& operator=(const ListUpdate&) = delete;

private:
    QWidget& view_;
};

}  // namespace zwirnel
