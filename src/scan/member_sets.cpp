/*
 * Puts sets packed into one array into a fixed order, so that the same disjoint sets compare equal
 * in whatever order they were pushed.
 */
#include "scan/member_sets.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zwirnel {

void MemberSets::Sort()
{
    std::uint32_t begin = 0;
    for (const std::uint32_t end : ends_) {
        std::sort(members_.begin() + begin, members_.begin() + end);
        begin = end;
    }
    std::vector<std::uint32_t> order(ends_.size());
    std::iota(order.begin(), order.end(), 0U);
    const auto first = [&](std::uint32_t set) { return (*this)[set].front(); };
    if (std::ranges::is_sorted(order, {}, first))
        return;
    std::ranges::sort(order, {}, first);
    // Sets differ in length, so they are copied and not swapped: 3,7 | 1,5 becomes 1,5 | 3,7.
    // Members pushed after the last EndSet are not carried over.
    MemberSets sorted;
    sorted.members_.reserve(members_.size());
    sorted.ends_.reserve(ends_.size());
    for (const std::uint32_t set : order) {
        const std::span<const std::uint32_t> members = (*this)[set];
        sorted.members_.insert(sorted.members_.end(), members.begin(), members.end());
        sorted.ends_.push_back(static_cast<std::uint32_t>(sorted.members_.size()));
    }
    *this = std::move(sorted);
}

}  // namespace zwirnel
