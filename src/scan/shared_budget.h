#pragma once

#include <atomic>
#include <cstdint>

namespace zwirnel {

// Something the workers draw on at once, within a limit: descriptors kept open, bytes of
// pieces kept for comparison.
class SharedBudget {
public:
    explicit SharedBudget(std::int64_t limit) : left_(limit) {}
    // True when `amount` was taken; false, with nothing taken, when less is left.
    bool Take(std::int64_t amount = 1)
    {
        return left_.fetch_sub(amount) >= amount || (left_.fetch_add(amount), false);
    }
    void Give(std::int64_t amount = 1) { left_.fetch_add(amount); }

private:
    std::atomic<std::int64_t> left_;
};

}  // namespace zwirnel
