#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zwirnel {

// A count that many threads add to, read now and then. Each thread adds to a slot on a
// cache line of its own: one shared counter would pass its line from core to core on
// every add, which costs more than the read of a cached small file it counts.
class SpreadCount {
public:
    void Add(std::int64_t amount) { slots_[OwnSlot()].value.fetch_add(amount, std::memory_order_relaxed); }

    std::int64_t Sum() const
    {
        std::int64_t sum = 0;
        for (const Slot& slot : slots_)
            sum += slot.value.load(std::memory_order_relaxed);
        return sum;
    }

private:
    static constexpr std::size_t kSlots = 16;

    // The calling thread's slot: threads take them in turn as they first count.
    static std::size_t OwnSlot()
    {
        static std::atomic<std::size_t> nextThread{0};
        thread_local const std::size_t slot = nextThread.fetch_add(1, std::memory_order_relaxed) % kSlots;
        return slot;
    }

    struct alignas(64) Slot {
        std::atomic<std::int64_t> value{0};
    };
    std::array<Slot, kSlots> slots_;
};

}  // namespace zwirnel
