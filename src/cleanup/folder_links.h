#pragma once

#include "cleanup/entry_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>
#include <vector>

namespace zwirnel::cleanup {

// "Durch harte Verknüpfungen ersetzen" on a folder entry: each file the scan listed in the
// folder is replaced by a hard link to its counterpart (the same relative path) in the kept
// folder, the first other folder of its set in list order that `replaced` does not name and
// that is not the folder itself under another path. Each file goes through ReplaceWithHardLink
// and its checks, and fails where its counterpart is missing; a protected file of the set may
// stand in for the counterpart, as it always may be a kept copy. A command calls it for each
// ticked folder entry and lists the files whose outcome is not Done or AlreadyLinked; the tree
// keeps every entry.
struct LinkedFile {
    TreeNode* entry;
    EntryOutcome outcome;
};

struct FolderLinks {
    const TreeNode* kept = nullptr;  // nullptr: no kept folder, or the folder is protected; nothing changed
    std::vector<LinkedFile> files;   // in order of their relative paths
};

FolderLinks ReplaceFolderWithHardLinks(const ListedFiles& files, const ResultTree& tree,
                                       const TreeNode& folder,
                                       const std::function<bool(const TreeNode&)>& replaced,
                                       const ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cleanup
