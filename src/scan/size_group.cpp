#include "scan/size_group.h"

#include <algorithm>

namespace zwirnel {

std::vector<SizeGroup> GroupBySize(WalkStore& store, const std::vector<std::uint32_t>& tops,
                                   std::vector<std::uint32_t>& members)
{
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
    return groups;
}

}  // namespace zwirnel
