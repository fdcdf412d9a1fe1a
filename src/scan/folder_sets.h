#pragma once

#include "scan/result_tree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zwirnel {

// The full path of an entry of a set of identical folders, ending in the separator.
std::string FolderEntryPath(const TreeNode& folder);

// The sets of identical folders of a result and the sets of identical files that lie in
// them, read from the tree alone, for whatever shows or acts on a result. It holds for the
// tree as it was when it was made.
class FolderSets {
public:
    explicit FolderSets(const ResultTree& tree);

    // The headers of the folder sets, in tree order.
    const std::vector<const TreeNode*>& Sets() const { return sets_; }
    // The entry of a listed folder that holds the folder `dir` (ending in the separator), as
    // itself or at any depth below it; null when none does.
    const TreeNode* FolderHolding(std::string_view dir) const;
    // True when every entry of the file set `fileSet` lies in listed folders, so that the
    // folder sets show all it says.
    bool Covers(const TreeNode& fileSet) const;
    // The file sets with an entry in a folder of `folderSet`, in tree order: what its
    // folders hold, file by file, each file's counterparts among them.
    std::vector<const TreeNode*> MemberFileSets(const TreeNode& folderSet) const;
    // For each folder of `folderSet`, in order, the latest modification time the scan recorded
    // of the files inside it at any depth.
    std::vector<std::int64_t> NewestInside(const TreeNode& folderSet) const;

private:
    const ResultTree& tree_;
    std::vector<const TreeNode*> sets_;
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    // Each listed folder's path and its entry.
    std::unordered_map<std::string, const TreeNode*, PathHash, std::equal_to<>> folders_;
    // The file sets all of whose entries lie in listed folders.
    std::unordered_set<const TreeNode*> covered_;
};

}  // namespace zwirnel
