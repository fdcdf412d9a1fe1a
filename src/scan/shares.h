#pragma once

#include <cstddef>
#include <functional>

namespace zwirnel {

// Work over many nodes of a large result waits mostly for memory; split into shares run side
// by side, several threads wait at once.

// How many shares [0, count) is split into: one a core, but none smaller than `least` items,
// so that a small result stays on the calling thread.
std::size_t ShareCount(std::size_t count, std::size_t least);

// Runs work(share, begin, end) for each of `shares` nearly equal parts of [0, count), on the
// calling thread and on threads of their own; returns once all are done. The parts follow
// each other in the order of their numbers.
void RunShares(std::size_t count, std::size_t shares,
               const std::function<void(std::size_t share, std::size_t begin, std::size_t end)>& work);

}  // namespace zwirnel
