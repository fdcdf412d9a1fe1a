#include "scan/size_group.h"

#include <algorithm>
#include <bit>

namespace zwirnel {

namespace {

// Sorts `files` by size, equal sizes in the order they come, on the pool's threads: slices
// side by side, then merged in pairs. Each comparison looks two sizes up, which mostly
// misses the cache; one thread took half a second for two million files.
void SortBySize(WorkerPool& pool, const WalkStore& store, std::vector<std::uint32_t>& files)
{
    const auto smaller = [&](std::uint32_t a, std::uint32_t b) {
        return store.File(a).size < store.File(b).size;
    };
    const std::size_t slices = std::bit_ceil(static_cast<std::size_t>(pool.Threads()));
    std::vector<std::vector<std::uint32_t>::iterator> bounds;
    for (std::size_t i = 0; i <= slices; ++i)
        bounds.push_back(files.begin() + static_cast<std::ptrdiff_t>(files.size() * i / slices));
    pool.ParallelFor(slices, [&](std::size_t i) { std::stable_sort(bounds[i], bounds[i + 1], smaller); });
    for (std::size_t width = 1; width < slices; width *= 2) {
        pool.ParallelFor(slices / (2 * width), [&](std::size_t pair) {
            const std::size_t first = 2 * width * pair;
            std::inplace_merge(bounds[first], bounds[first + width], bounds[first + 2 * width], smaller);
        });
    }
}

}  // namespace

std::vector<SizeGroup> GroupBySize(WorkerPool& pool, WalkStore& store, const std::vector<std::uint32_t>& tops,
                                   std::vector<std::uint32_t>& members)
{
    members = store.InWalkOrder(tops);
    SortBySize(pool, store, members);
    std::vector<SizeGroup> groups;
    std::size_t kept = 0;
    for (std::size_t run = 0; run < members.size();) {
        const std::int64_t size = store.File(members[run]).size;
        std::size_t end = run + 1;
        while (end < members.size() && store.File(members[end]).size == size)
            ++end;
        if (end - run > 1) {
            groups.push_back({size, static_cast<std::uint32_t>(kept), static_cast<std::uint32_t>(end - run)});
            for (std::size_t i = run; i < end; ++i)
                members[kept++] = members[i];
        }
        run = end;
    }
    members.resize(kept);
    members.shrink_to_fit();
    return groups;
}

}  // namespace zwirnel
