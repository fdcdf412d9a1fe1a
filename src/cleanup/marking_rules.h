#pragma once

#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Rules that tick the entries of the duplicate sets for the user to delete. Whatever a rule
// does, it leaves at least one entry of every set it touches unticked, so that no rule alone
// sets up the loss of a file's last copy. Where entries tie, the first in the list's current
// order wins: the tree is kept in that order. No rule ticks an entry in a protected folder,
// and such an entry counts as the unticked one its set keeps. The access-denied list has no
// set and is never touched.
namespace zwirnel {

// Which entry of each set a keep rule spares.
enum class KeepRule : std::uint8_t {
    Newest,        // the latest modification time the scan recorded
    Oldest,        // the earliest one
    ShortestPath,  // the fewest characters in folder and name
};

// An entry whose mark a rule changes, with the mark it is to get.
struct MarkChange {
    TreeNode* entry = nullptr;
    TCheckState state = csUncheckedNormal;
};
using MarkChanges = std::vector<MarkChange>;

// Every entry of every set ticked, except the one `rule` keeps, which is unticked.
MarkChanges MarkAllButKept(const ResultTree& tree, KeepRule rule,
                           const cleanup::ProtectedFolders& protectedFolders);

// Ticks every entry whose folder is `folder` (ending in the separator) or lies below it and
// keeps the other marks. A set that would end up fully ticked keeps its first entry inside
// the folder unticked; sets with no entry there stay as they are.
MarkChanges MarkInFolder(const ResultTree& tree, std::string_view folder,
                         const cleanup::ProtectedFolders& protectedFolders);

// Turns every mark within each set around; a set that would end up fully ticked keeps its
// first entry unticked.
MarkChanges InvertMarks(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders);

// Unticks every ticked entry in a protected folder, as when a folder has just become protected.
MarkChanges UntickProtected(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders);

}  // namespace zwirnel
