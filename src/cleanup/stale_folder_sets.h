#pragma once

#include "scan/result_tree.h"

#include <vector>

namespace zwirnel::cleanup {

// What of the folder sets is no longer true once the files of `goneFiles` went (deleted,
// trashed or moved, by whatever command): the entry of every folder, in any folder set, that
// held one of them at any depth, and then the header of each folder set left with fewer than
// two entries; to be deleted from the tree in this order, after the files' entries.
std::vector<TreeNode*> FolderNodesLeftBy(const ResultTree& tree, const std::vector<TreeNode*>& goneFiles);

}  // namespace zwirnel::cleanup
