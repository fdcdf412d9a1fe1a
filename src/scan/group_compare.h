#pragma once

#include "platform/platform.h"
#include "scan/scan_control.h"
#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <atomic>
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
    bool complete = false;  // false: stopped before the end, the outcome means nothing
};

// Descriptors that size groups may keep open between reads, shared by all groups.
class DescriptorBudget {
public:
    explicit DescriptorBudget(std::int64_t limit) : left_(limit) {}
    bool Take() { return left_.fetch_sub(1) > 0 || (left_.fetch_add(1), false); }
    void Give() { left_.fetch_add(1); }

private:
    std::atomic<std::int64_t> left_;
};

// Splits a size group into classes of identical files. Every member is opened once and
// read at most once, front to back after its first and last block, all members of a
// class in lockstep, so that a class splits at the first block in which its members differ.
class GroupComparer {
public:
    GroupComparer(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                  const WalkStore& store, DescriptorBudget& descriptors);

    // `rotational`: the files lie on a spinning disk; what is not in its cache is read one
    // file at a time, in large pieces.
    GroupOutcome Compare(std::span<const std::uint32_t> members, std::int64_t size, bool rotational);

private:
    platform::Platform& platform_;
    WorkerPool& pool_;
    const ScanControl& control_;
    const WalkStore& store_;
    DescriptorBudget& descriptors_;
    std::mutex diskMutex_;  // spinning disks serve one reader at a time
};

}  // namespace zwirnel
