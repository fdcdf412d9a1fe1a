#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace zwirnel {

// Byte-wise comparison that folds only the 26 ASCII small letters to capitals; a string
// sorts directly after each of its prefixes. No locale collation.
int CompareFoldedAscii(std::string_view first, std::string_view second);

// A node's place in a column of the result list (0 name, 1 size, 2 type, 3 folder), made once
// per node for a sort: most comparisons decide by `lead` alone, without reaching into the
// node's strings again.
struct SortKey {
    std::uint64_t lead = 0;  // the size, or the first eight folded bytes of the text
    std::string_view text;   // the column's text, for a tie of the leads
};

SortKey SortKeyOf(const TreeNode& node, int column);

// Negative, zero or positive, as the first key's node sorts before, with or after the
// second's: texts by CompareFoldedAscii, sizes as signed numbers; other columns compare equal.
int CompareSortKeys(const SortKey& first, const SortKey& second);

// Sorts the children of every node by `column`, the top level included; a stable sort, so
// nodes that compare equal keep their order, in either direction.
void SortTree(ResultTree& tree, int column, TSortDirection direction);
// The same with the top level given: `topLevel` holds the top-level nodes in their order and
// gets them in the new one. Following the tree's links from one node to the next waits for
// memory at every step once the nodes stand in another order than they were made in.
void SortTree(ResultTree& tree, std::vector<TreeNode*>& topLevel, int column, TSortDirection direction);

}  // namespace zwirnel
