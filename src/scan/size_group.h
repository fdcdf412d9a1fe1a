#pragma once

#include <cstdint>

namespace zwirnel {

// Files of one size: `count` entries from `begin` of the scan's member list, in walk order.
struct SizeGroup {
    std::int64_t size;
    std::uint32_t begin;
    std::uint32_t count;
};

}  // namespace zwirnel
