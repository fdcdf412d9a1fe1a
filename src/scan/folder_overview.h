#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace zwirnel {

// What the overview reads of a result, copied out of the tree so that it can be computed on
// another thread while the tree changes: each folder's text once, and for each set of
// duplicates its file size and the folders of its entries.
struct FolderSnapshot {
    struct Set {
        std::int64_t size = 0;
        std::uint32_t entries = 0;  // its entries' folders follow each other in entryFolders
    };
    std::vector<std::string> folders;
    std::vector<Set> sets;
    std::vector<std::uint32_t> entryFolders;  // indexes into folders, set after set
};

// Copies from `tree` what OverviewOfFolders reads: the sets of duplicates, nothing else.
FolderSnapshot SnapshotOfFolders(const ResultTree& tree);

// A folder of the result with the files in it that have a copy in another folder. The folder
// texts are the snapshot's, valid as long as it lives.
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

// Tells where the copies of the snapshot's sets lie. Copies within one folder share no space
// between folders and are not counted. Once `stop` is requested it gives up early and what it
// returns is incomplete.
FolderOverview OverviewOfFolders(const FolderSnapshot& snapshot, std::stop_token stop = {});

// The sets of duplicates, in the tree's order, with an entry in `first` and one in `second`;
// with `second` empty, one in any other folder than `first`: the sets behind a row of the
// overview.
std::vector<const TreeNode*> SetsBetween(const ResultTree& tree, std::string_view first, std::string_view second);

}  // namespace zwirnel
