#pragma once

#include <QObject>

#include <functional>

namespace zwirnel {

// Qt has no idle event. This runs a handler once after each burst of events that can change
// what it looks at (input, focus, showing and hiding windows), when the queue has drained:
// one zero-interval timer per burst, so nothing runs while nothing happens.
class IdleScheduler : public QObject {
public:
    explicit IdleScheduler(std::function<void()> onIdle, QObject* parent = nullptr);

    // Asks for one run after the pending events.
    void Schedule();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onIdle_;
    bool pending_ = false;
};

}  // namespace zwirnel
