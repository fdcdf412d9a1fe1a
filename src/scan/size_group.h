#pragma once

#include "scan/walk_store.h"
#include "scan/worker_pool.h"

#include <cstdint>
#include <vector>

namespace zwirnel {

// Files of one size: `count` entries from `begin` of the scan's member list, in walk order.
struct SizeGroup {
    std::int64_t size;
    std::uint32_t begin;
    std::uint32_t count;
};

// The files below `tops` that share their size with another, in increasing size and walk
// order: `members` is set to them, group after group. The sort runs on the pool's threads.
std::vector<SizeGroup> GroupBySize(WorkerPool& pool, WalkStore& store, const std::vector<std::uint32_t>& tops,
                                   std::vector<std::uint32_t>& members);

}  // namespace zwirnel
