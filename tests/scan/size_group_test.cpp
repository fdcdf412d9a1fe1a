#include "scan/size_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace zwirnel {
namespace {

// Enough files for the sort to split them over several threads and merge the shares: the
// order must be the one a single stable sort by size gives, walk order kept within a size.
TEST(GroupBySize, ManyFilesOnSeveralThreadsComeInSizeThenWalkOrder)
{
    constexpr std::uint32_t kFiles = 300'000;
    WalkStore store;
    const std::uint32_t top = *store.AddFolder("/top/", {}, kNoFolder);
    const std::uint32_t first = *store.AddFiles(kFiles);
    store.Folder(top).firstFile = first;
    store.Folder(top).fileCount = kFiles;
    std::mt19937 random(7);
    // Few sizes, so that the runs of one size are long and cross the shares' borders.
    std::uniform_int_distribution<std::int64_t> size(0, 5000);
    for (std::uint32_t file = 0; file < kFiles; ++file)
        store.File(first + file) = {.size = size(random) * 3, .inode = file, .folder = top, .nameOffset = 0};

    std::vector<std::uint32_t> expected(kFiles);
    std::iota(expected.begin(), expected.end(), first);
    std::ranges::stable_sort(expected, {}, [&](std::uint32_t file) { return store.File(file).size; });

    WorkerPool pool(5);
    std::vector<std::uint32_t> members;
    const std::vector<SizeGroup> groups = GroupBySize(pool, store, {top}, members);

    std::vector<std::uint32_t> grouped;
    for (std::size_t at = 0; at < expected.size();) {
        std::size_t end = at;
        while (end < expected.size() && store.File(expected[end]).size == store.File(expected[at]).size)
            ++end;
        if (end - at > 1)
            grouped.insert(grouped.end(), expected.begin() + static_cast<std::ptrdiff_t>(at),
                           expected.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    EXPECT_EQ(members, grouped);
    ASSERT_FALSE(groups.empty());
    std::uint32_t next = 0;
    for (const SizeGroup& group : groups) {
        EXPECT_EQ(group.begin, next);
        EXPECT_GE(group.count, 2u);
        EXPECT_EQ(store.File(members[group.begin]).size, group.size);
        next += group.count;
    }
    EXPECT_EQ(next, members.size());
}

}  // namespace
}  // namespace zwirnel
