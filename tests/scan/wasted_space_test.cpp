/*
 * Checks how much space duplicate sets waste, for one set, for a whole tree, and as a sort order
 * for the top-level nodes. The trees are built by hand with AddSet, so no file is read and sizes
 * near the 64-bit limit can be used. Names reads back the top-level order after sorting.
 */
#include "scan/result_tree.h"
#include "scan/wasted_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zwirnel {
namespace {

// A set named `name` of `entries` files of `size` bytes, or another top-level node of `kind`.
TreeNode* AddSet(ResultTree& tree, const std::string& name, std::int64_t size, int entries,
                 std::uint8_t kind = nkDupGroup)
{
    TreeNode* set = tree.AddChild(nullptr);
    set->Dummy = kind;
    set->data.Name = tree.KeepName(name);
    set->data.Size = size;
    // Entries are numbered after the set, so "big" with two entries holds "big0" and "big1". That
    // lets a test tell which set an entry belongs to.
    for (int i = 0; i < entries; ++i)
        tree.SetFile(*tree.AddChild(set), name + std::to_string(i), "/d/", size);
    return set;
}

std::vector<std::string> Names(const ResultTree& tree)
{
    std::vector<std::string> names;
    for (const TreeNode* node = tree.GetFirst(); node; node = node->NextSibling())
        names.emplace_back(node->data.Name.View());
    return names;
}

TEST(WastedSpace, ExtraCopiesCountAndOtherHeadersWasteNothing)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t size;
        int entries;
        std::uint8_t kind;
        std::int64_t wasted;
    };
    // One copy is needed and the others are waste: 100 x (5 - 1) = 400, and a single entry wastes
    // 0. Headers of another kind give 0 whatever their size, even -1. In the last case three times
    // half the maximum does not fit in 64 bits, so the result stays at the maximum.
    for (const Case& c : {Case{100, 2, nkDupGroup, 100}, Case{100, 5, nkDupGroup, 400},
                          Case{0, 3, nkDupGroup, 0}, Case{100, 1, nkDupGroup, 0},
                          Case{-1, 3, nkDeniedGroup, 0}, Case{500, 3, nkUniqueFolder, 0},
                          Case{kMax / 2, 4, nkDupGroup, kMax}}) {
        ResultTree tree;
        const TreeNode* set = AddSet(tree, "s", c.size, c.entries, c.kind);
        EXPECT_EQ(WastedBytes(*set), c.wasted) << c.size << " x " << c.entries;
    }
}

TEST(WastedSpace, TheTotalAddsEverySetAndSaturates)
{
    ResultTree tree;
    AddSet(tree, "a", 10, 3);
    AddSet(tree, "b", 7, 2);
    AddSet(tree, "denied", -1, 2, nkDeniedGroup);
    // 10 x 2 + 7 x 1 = 27. The denied group's size of -1 must not lower the sum.
    EXPECT_EQ(WastedSpace(tree), 27);
    // The maximum is odd, so two wasted halves make one less than it and this set alone still
    // fits. It is adding it to the 27 that passes the limit, and "huge2" must then leave the total
    // there.
    AddSet(tree, "huge", std::numeric_limits<std::int64_t>::max() / 2, 3);
    AddSet(tree, "huge2", std::numeric_limits<std::int64_t>::max() / 2, 3);
    EXPECT_EQ(WastedSpace(tree), std::numeric_limits<std::int64_t>::max());
}

TEST(WastedSpace, OrderPutsTheLargestWasteFirstAndKeepsTiesInTheirOrder)
{
    ResultTree tree;
    // Placed first although it wastes nothing, so that sorting has to move it to the end.
    AddSet(tree, "denied", -1, 4, nkDeniedGroup);
    AddSet(tree, "small", 1000, 2);   // 1000
    AddSet(tree, "many", 300, 5);     // 1200
    AddSet(tree, "tie", 500, 3);      // 1000, after "small"
    AddSet(tree, "big", 5000, 2);     // 5000
    // Holds the nodes in their order before sorting. OrderByWaste has to rearrange this list and
    // the siblings in the tree alike, and both are checked below.
    std::vector<TreeNode*> topLevel;
    for (TreeNode* node = tree.GetFirst(); node; node = node->NextSibling())
        topLevel.push_back(node);

    OrderByWaste(tree, topLevel);

    const std::vector<std::string> expected{"big", "many", "small", "tie", "denied"};
    EXPECT_EQ(Names(tree), expected);
    // Stops the test on a wrong length, before the loop indexes the list.
    ASSERT_EQ(topLevel.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(topLevel[i]->data.Name.View(), expected[i]);
    // The entries stay with their sets, in their order.
    EXPECT_EQ(tree.GetFirst()->FirstChild()->data.Name.View(), "big0");
    EXPECT_EQ(tree.GetFirst()->ChildCount, 2u);
}

}  // namespace
}  // namespace zwirnel
