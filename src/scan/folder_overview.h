#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zwirnel {

// A folder of the result with the files in it that have a copy in another folder. The folder
// texts are the tree's own, kept once per folder, so they stay valid as long as the tree's
// nodes do.
struct FolderShareRow {
    const std::string* folder = nullptr;
    std::int64_t files = 0;  // its entries in sets that reach another folder
    std::int64_t bytes = 0;  // their sizes added
    const std::string* partner = nullptr;  // the folder it shares the most bytes with
    std::int64_t partnerBytes = 0;
};

// Two folders and the bytes of the content both hold: each set with entries in both counts
// its file size once. `first` sorts before `second` by their texts.
struct FolderPairRow {
    const std::string* first = nullptr;
    const std::string* second = nullptr;
    std::int64_t bytes = 0;
};

// Both lists with the most bytes first, ties by the folders' texts.
struct FolderOverview {
    std::vector<FolderShareRow> folders;
    std::vector<FolderPairRow> pairs;
};

// Reads the sets of duplicates of `tree` (nothing else of it) and tells where their copies
// lie. Copies within one folder share no space between folders and are not counted.
FolderOverview OverviewOfFolders(const ResultTree& tree);

// The sets of duplicates, in the tree's order, with an entry in `first` and one in `second`;
// with `second` empty, one in any other folder than `first`: the sets behind a row of the
// overview.
std::vector<const TreeNode*> SetsBetween(const ResultTree& tree, std::string_view first, std::string_view second);

}  // namespace zwirnel
