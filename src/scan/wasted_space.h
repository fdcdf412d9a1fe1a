#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <vector>

namespace zwirnel {

// The bytes the extra copies of a set take: its size times one less than its entries; zero for
// any top-level node that is no set of duplicates. Saturates rather than wrapping.
std::int64_t WastedBytes(const TreeNode& topLevel);

// WastedBytes added over the whole result, saturating.
std::int64_t WastedSpace(const ResultTree& tree);

// Orders `topLevel`, the top-level nodes in their order, by WastedBytes, the largest first, and
// links the tree so; nodes of equal waste keep their order, and the entries of a set theirs.
void OrderByWaste(ResultTree& tree, std::vector<TreeNode*>& topLevel);

}  // namespace zwirnel
