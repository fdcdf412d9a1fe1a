/*
 * Checks a store of number sets that is filled one member at a time, with EndSet closing each set:
 * sets of fewer than two members vanish, and Sort puts the rest in a fixed order.
 */
#include "scan/member_sets.h"

#include <gtest/gtest.h>

#include <vector>

namespace zwirnel {
namespace {

using Sets = std::vector<std::vector<std::uint32_t>>;

Sets Listed(const MemberSets& sets)
{
    Sets listed;
    for (std::size_t set = 0; set < sets.Count(); ++set)
        listed.emplace_back(sets[set].begin(), sets[set].end());
    return listed;
}

MemberSets Built(const Sets& sets)
{
    MemberSets built;
    for (const auto& set : sets) {
        for (const std::uint32_t member : set)
            built.Push(member);
        built.EndSet();
    }
    return built;
}

TEST(MemberSets, LoneMembersAreNoSetAndLeaveNothingBehind)
{
    const MemberSets sets = Built({{7}, {3, 1}, {}, {9}, {4, 8, 2}, {5}});
    EXPECT_EQ(Listed(sets), (Sets{{3, 1}, {4, 8, 2}}));
    EXPECT_EQ(sets, Built({{3, 1}, {4, 8, 2}}));  // the lone members' places are given back
}

TEST(MemberSets, SortOrdersMembersThenSetsByTheirFirst)
{
    struct Case {
        Sets given;
        Sets sorted;
    };
    for (const Case& c : {
             Case{{}, {}},
             Case{{{5, 2}, {9, 0, 4}, {3, 1}}, {{0, 4, 9}, {1, 3}, {2, 5}}},
             Case{{{0, 1}, {2, 3}}, {{0, 1}, {2, 3}}},
         }) {
        // Members are sorted before the sets are: {5, 2}, {9, 0, 4}, {3, 1} then begin with 2, 0
        // and 1, which puts the set of 9 first and that of 5 last.
        MemberSets sets = Built(c.given);
        sets.Sort();
        EXPECT_EQ(Listed(sets), c.sorted);
    }
}

}  // namespace
}  // namespace zwirnel
