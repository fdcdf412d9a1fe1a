#include "scan/size_group.h"

#include <algorithm>

namespace zwirnel {

namespace {

// Fewer files than this in a share are not worth a thread of their own.
constexpr std::size_t kFilesPerShare = 1 << 16;

// Sorts `files` by size, stably, side by side: each thread sorts a share, then neighbouring
// shares are merged pair by pair, the pairs of one round at once. Every comparison looks a
// size up in the walk's records, so one thread alone waits for memory most of the time.
void SortBySize(WorkerPool& pool, const WalkStore& store, std::vector<std::uint32_t>& files)
{
    const auto size = [&store](std::uint32_t file) { return store.File(file).size; };
    const std::size_t shares =
        std::clamp<std::size_t>(files.size() / kFilesPerShare, 1, static_cast<std::size_t>(pool.Threads()));
    const auto at = [&](std::size_t share) {
        return files.begin() + static_cast<std::ptrdiff_t>(files.size() * std::min(share, shares) / shares);
    };
    pool.ParallelFor(shares, [&](std::size_t share) { std::ranges::stable_sort(at(share), at(share + 1), {}, size); });
    for (std::size_t width = 1; width < shares; width *= 2) {
        const std::size_t pairs = (shares + 2 * width - 1) / (2 * width);
        pool.ParallelFor(pairs, [&](std::size_t pair) {
            const std::size_t first = pair * 2 * width;
            std::ranges::inplace_merge(at(first), at(first + width), at(first + 2 * width), {}, size);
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
