#include "scan/parallel_walk.h"
#include "scan/scan_object.h"
#include "scan/size_group.h"

#include <algorithm>

namespace zwirnel {

namespace {
constexpr std::chrono::milliseconds kPumpInterval{10};
}

void TScanObject::WaitForPool(WorkerPool& pool)
{
    while (!pool.WaitIdle(kPumpInterval))
        Tick();
}

bool TScanObject::Walk(WorkerPool& pool, WalkStore& store, std::vector<std::uint32_t>& tops)
{
    const WalkFilter filter(FFilters);
    ParallelWalk walk(platform_, pool, control_, store, pseudoDevices_, filter);
    for (const std::string& root : FRoots) {
        if (!root.empty())
            walk.AddRoot(platform::WithTrailingSeparator(root));
    }
    while (!pool.WaitIdle(kPumpInterval)) {
        FFound = walk.Found();
        Tick();
    }
    FFound = walk.Found();
    tops = walk.Tops();
    return !walk.Full();
}

std::vector<SizeGroup> TScanObject::GroupBySize(WalkStore& store, const std::vector<std::uint32_t>& tops,
                                                std::vector<std::uint32_t>& members)
{
    // The tree is empty at this point; sorting it only sets the header's sort state.
    SortBy(1, sdAscending);
    members = store.InWalkOrder(tops);
    std::ranges::stable_sort(members, {}, [&](std::uint32_t file) { return store.File(file).size; });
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
    FCandidates = static_cast<std::int32_t>(kept);
    return groups;
}

}  // namespace zwirnel
