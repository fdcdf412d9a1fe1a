#pragma once

#include "scan/shared_budget.h"

#include <atomic>
#include <cstdint>

namespace zwirnel {

// What the pieces kept for comparison may hold, shared by the workers, and whether keeping
// them pays. A piece that differs from its class's first is kept only so that a later piece
// with the same hash can be compared with it without reading it again; in a tree of few
// copies nearly every kept piece waits for a twin that never comes, and the pieces of all
// groups in flight add up. The rounds report how many such pieces found a twin: where too
// few do, pieces are no longer kept and the few that meet a twin are read again.
class PieceBudget {
public:
    explicit PieceBudget(std::int64_t bytes) : bytes_(bytes) {}

    // True when `amount` bytes were taken; false, with nothing taken, when less is left.
    bool Take(std::int64_t amount) { return bytes_.Take(amount); }
    void Give(std::int64_t amount) { bytes_.Give(amount); }

    // A round sorted `pieces` pieces that differed from its first, `twinned` of them alike
    // in hash with another.
    void Judged(std::int64_t pieces, std::int64_t twinned)
    {
        judged_.pieces.fetch_add(pieces, std::memory_order_relaxed);
        judged_.twinned.fetch_add(twinned, std::memory_order_relaxed);
    }

    // Until enough pieces are judged, keeping is taken to pay. A piece read again costs an
    // open and a read, a kept one only its bytes: keeping pays unless nearly all stay alone.
    bool KeepingPays() const
    {
        const std::int64_t pieces = judged_.pieces.load(std::memory_order_relaxed);
        return pieces < kJudgedFirst ||
               kTwinnedShare * judged_.twinned.load(std::memory_order_relaxed) >= pieces;
    }

private:
    static constexpr std::int64_t kJudgedFirst = 4096;
    static constexpr std::int64_t kTwinnedShare = 8;  // one in eight pieces finds a twin

    SharedBudget bytes_;
    // On a cache line of their own, away from the budget's and its neighbours' counts that
    // every open and every kept block changes.
    struct alignas(64) Judgement {
        std::atomic<std::int64_t> pieces{0};
        std::atomic<std::int64_t> twinned{0};
    };
    Judgement judged_;
};

}  // namespace zwirnel
