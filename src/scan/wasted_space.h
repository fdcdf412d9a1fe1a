#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <vector>

namespace zwirnel {

// The bytes the extra copies of a set of files or folders take: its size times one less than
// its entries; zero for any other top-level node. Saturates rather than wrapping.
std::int64_t WastedBytes(const TreeNode& topLevel);

// WastedBytes added over the file sets of the whole result, saturating; the folder sets' files
// are counted there already.
std::int64_t WastedSpace(const ResultTree& tree);

// Orders `topLevel`, the top-level nodes in their order, by WastedBytes, the largest first, and
// links the tree so; nodes of equal waste keep their order, and the entries of a set theirs.
void OrderByWaste(ResultTree& tree, std::vector<TreeNode*>& topLevel);

}  // namespace zwirnel
