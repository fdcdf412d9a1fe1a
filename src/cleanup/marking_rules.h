#pragma once

#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Rules that tick the entries of the duplicate sets, of files or of folders, for the user to
// delete. No rule ticks an entry in a protected folder, nor a folder holding one, and the
// access-denied list has no set and is never touched.
// The rules that choose which entries go leave at least one entry of every set they touch
// unticked, so that no such rule alone sets up the loss of a file's last copy; a protected
// entry counts as the unticked one its set keeps. Where entries tie, the first in the list's
// current order wins: the tree is kept in that order. The commands that tick a whole set, or
// all but a set's first entry, do just what they say, even where that ticks all of a set.
namespace zwirnel {

// Which entry of each set a keep rule spares.
// A folder's time is that of the newest file inside it.
enum class KeepRule : std::uint8_t {
    Newest,        // the latest modification time the scan recorded
    Oldest,        // the earliest one
    ShortestPath,  // the fewest characters in folder and name
};

// True for an entry no rule ticks and the user may not tick: one in a protected folder, or a
// folder entry with a protected folder inside it.
bool Locked(const TreeNode& entry, const cleanup::ProtectedFolders& protectedFolders);

// An entry whose mark a rule changes, with the mark it is to get.
struct MarkChange {
    TreeNode* entry = nullptr;
    TCheckState state = csUncheckedNormal;
};
using MarkChanges = std::vector<MarkChange>;

// Gives every entry of `set` the mark `state`, except that a protected entry is not ticked.
// A node that is no duplicate set's header changes nothing.
MarkChanges MarkSet(const TreeNode& set, TCheckState state,
                    const cleanup::ProtectedFolders& protectedFolders);

// Unticks every entry of every set.
MarkChanges UntickAll(const ResultTree& tree);

// Ticks every entry of every set but the first in list order, whose mark stays as it is, ticked
// or not; a protected entry keeps its mark.
MarkChanges MarkAllButFirst(const ResultTree& tree, const cleanup::ProtectedFolders& protectedFolders);

// Every entry of every set ticked, except the one `rule` keeps, which is unticked.
MarkChanges MarkAllButKept(const ResultTree& tree, KeepRule rule,
                           const cleanup::ProtectedFolders& protectedFolders);

// Ticks every entry whose folder is `folder` (ending in the separator) or lies below it (for a
// folder entry: the folder that holds it) and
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
