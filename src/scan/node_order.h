#pragma once

#include "scan/result_tree.h"

#include <string_view>

namespace zwirnel {

// Byte-wise comparison that folds only the 26 ASCII small letters to capitals; a string
// sorts directly after each of its prefixes. No locale collation.
int CompareFoldedAscii(std::string_view first, std::string_view second);

// The result list's order of two siblings in a column: 0 name, 1 size, 2 type, 3 folder.
int ListViewCompareNodes(const TreeNode& first, const TreeNode& second, int column);

}  // namespace zwirnel
