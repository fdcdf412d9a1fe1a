#pragma once

#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "platform/platform.h"
#include "scan/result_tree.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// What the commands on entries of folder sets check of a folder: the files the scan listed in
// it, and what it holds on disk now.
namespace zwirnel::cleanup {

// The entries of the files the scan listed inside a folder entry, at any depth, by their path
// relative to the folder (with the system's separators).
using FilesInFolder = std::map<std::string, TreeNode*>;

// The files inside each of the folder entries `folders`, from one pass over the tree.
std::unordered_map<const TreeNode*, FilesInFolder>
FilesInFolders(const ResultTree& tree, const std::vector<const TreeNode*>& folders);

// True when the folder entry lies in a protected folder or holds one: no command changes it.
bool ProtectsFolder(const ProtectedFolders& protectedFolders, const TreeNode& folder);

// What a folder holds on disk now, against the files the scan listed in it.
struct FolderOnDisk {
    // The folder at the path is the recorded one, and it and every folder below it could be
    // listed in full.
    bool looked = false;
    // Relative paths of what the scan did not see: files added since, links, pipes. A folder
    // counts by what it holds.
    std::vector<std::string> unseen;
    // Relative paths of the listed files that are not there as recorded, or not there at all.
    std::vector<std::string> changed;
    // Relative paths of the folders below it, each ending in the separator, deepest first.
    std::vector<std::string> folders;

    bool AsListed() const { return looked && unseen.empty() && changed.empty(); }
};

// Looks at the folder at `at` (ending in the separator), the recorded folder `identity` that
// holds `listed`, through its own handle and without following links; each listed file by the
// checks of ListedFiles::IsUnchanged at its place below `at`.
FolderOnDisk LookAtFolder(const ListedFiles& files, const std::string& at,
                          const platform::FileIdentity& identity, const FilesInFolder& listed);

}  // namespace zwirnel::cleanup
