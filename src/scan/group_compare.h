#pragma once

#include "platform/platform.h"
#include "scan/scan_control.h"
#include "scan/shared_budget.h"
#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace zwirnel {

// What the comparison of one size group found, by member index (walk order).
struct GroupOutcome {
    // nkCandidate (no identical partner), nkDenied, nkConsumed (another path of a file
    // already in the group) or nkDuplicate (in one of `sets`).
    std::vector<std::uint8_t> kinds;
    // The sets of identical members, each in member order, the sets by their first member.
    std::vector<std::vector<std::uint32_t>> sets;
    // Modification times of the members opened or denied, as the opening found them.
    std::vector<std::int64_t> modifiedNs;
    bool complete = false;  // false: stopped before the end, the outcome means nothing
};

// Splits a size group into classes of identical files. Every member is opened once and
// read once, front to back after its first and last block, all members of a class in
// lockstep, so that a class splits at the first piece in which its members differ. A
// round keeps one piece per class: each member's piece is read into a scratch buffer and
// compared with them.
class GroupComparer {
public:
    // `pieceBytes`: how much the pieces of classes that split off may hold; a class past
    // it keeps a hash of its piece and reads the piece again to confirm a match.
    GroupComparer(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                  const WalkStore& store, SharedBudget& descriptors, SharedBudget& pieceBytes);

    // `rotational`: the files lie on a spinning disk; what is not in its cache is read one
    // file at a time, in large pieces.
    GroupOutcome Compare(std::span<const std::uint32_t> members, std::int64_t size, bool rotational);

    // What the comparison of every group works with.
    struct Services {
        platform::Platform& platform;
        WorkerPool& pool;
        const ScanControl& control;
        const WalkStore& store;
        SharedBudget& descriptors;
        SharedBudget& pieceBytes;
        std::mutex diskMutex;  // spinning disks serve one reader at a time
    };

private:
    Services services_;
};

}  // namespace zwirnel
