#include "scan/size_group.h"

#include <algorithm>
#include <utility>

namespace zwirnel {

std::vector<SizeGroup> GroupBySize(WalkStore& store, const std::vector<std::uint32_t>& tops,
                                   std::vector<std::uint32_t>& members)
{
    const std::vector<std::uint32_t> walked = store.InWalkOrder(tops);
    // Each size beside its file's walk position: a sort that looked the sizes up would miss
    // the cache at nearly every comparison. The positions break ties, so that each group
    // keeps the walk's order.
    std::vector<std::pair<std::int64_t, std::uint32_t>> bySize(walked.size());
    for (std::size_t i = 0; i < walked.size(); ++i)
        bySize[i] = {store.File(walked[i]).size, static_cast<std::uint32_t>(i)};
    std::ranges::sort(bySize);
    std::vector<SizeGroup> groups;
    members.clear();
    members.reserve(walked.size());
    for (std::size_t run = 0; run < bySize.size();) {
        const std::int64_t size = bySize[run].first;
        std::size_t end = run + 1;
        while (end < bySize.size() && bySize[end].first == size)
            ++end;
        if (end - run > 1) {
            groups.push_back(
                {size, static_cast<std::uint32_t>(members.size()), static_cast<std::uint32_t>(end - run)});
            for (std::size_t i = run; i < end; ++i)
                members.push_back(walked[bySize[i].second]);
        }
        run = end;
    }
    members.shrink_to_fit();
    return groups;
}

}  // namespace zwirnel
