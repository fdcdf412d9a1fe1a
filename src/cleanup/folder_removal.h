#pragma once

#include "cleanup/folder_content.h"
#include "cleanup/folder_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/last_copies.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zwirnel::cleanup {

// One command that removes whole folders of folder sets (deleting them or moving them to the
// trash), and the rule that keeps a copy of every set: a folder goes only while every file the
// scan listed in it is unchanged and another folder of its set, one this command leaves alone,
// is complete and unchanged right then (each counterpart of its files there and unchanged, and
// nothing in it the scan did not see) and is another folder than it. Only the user's explicit
// answer lets a set lose its last copy. A folder in or above a protected folder never goes.
//
// A command uses it as it uses Removal: made with the ticked folder entries; SetsWithoutKeptCopy
// for the question, then AllowLastCopies (yes) or KeepOneCopy (no); Remove for each entry; and
// at the end GoneNodes, which it deletes from the tree before ScanObject.DeleteEmptyGroups.
class FolderRemoval {
public:
    // `folders`, entries of folder sets, in list order; `tree` holds them and the file sets
    // inside them, as the scan left them; `protectedFolders` outlives the command.
    FolderRemoval(const ListedFiles& files, const ResultTree& tree, std::vector<TreeNode*> folders,
                  const ProtectedFolders& protectedFolders);

    const std::vector<TreeNode*>& Entries() const { return copies_.Entries(); }

    // The headers of the folder sets, in list order, that would keep no verified copy as things
    // stand now; only sets of which the command could remove a folder (unprotected, its files
    // unchanged) count. `goOn` as for Removal.
    std::vector<const TreeNode*>
    SetsWithoutKeptCopy(const std::function<bool(const TreeNode&)>& goOn = {}) const;

    // The user's answer: these sets may lose their last copy.
    void AllowLastCopies(const std::vector<const TreeNode*>& sets);

    // Takes one entry of each set out of the command, the first unprotected one in list order
    // whose files are unchanged (the first unprotected one where none is); returns those entries.
    std::vector<TreeNode*> KeepOneCopy(const std::vector<const TreeNode*>& sets);

    // Deletes the folder of `folder`, one of Entries(), or moves it to the trash, when the rule
    // allows it. Deleted, its listed files go one by one through Removal's checked calls, then
    // its folders bottom-up where empty. Into the trash it goes as one item, and is looked at
    // once more where it went before that is final; a folder that holds what the scan did not
    // see goes file by file to the trash instead, so that what is new stays.
    FolderOutcome Remove(TreeNode& folder, bool toTrash);

    // What leaves the tree after the Remove calls so far, to be deleted in this order: the
    // entries of the files that went; the entry of every folder, in any folder set, that lost
    // one of its listed files (the folders removed, and those inside or above them, which are
    // no longer what their sets say; a folder not fully removed too); and the header of each
    // folder set left with fewer than two entries. File sets left empty are the caller's to
    // remove, as after Removal.
    std::vector<TreeNode*> GoneNodes() const;

private:
    // The first other folder of the set, in list order, that the command leaves alone and that
    // is complete and unchanged as a copy of `folder`; nullptr when there is none.
    const TreeNode* KeptFolder(const TreeNode& folder) const;
    bool IsCompleteCopy(const TreeNode& kept, const TreeNode& folder) const;
    bool FilesUnchanged(const TreeNode& folder) const;
    LastCopies::Rule Rule() const;
    bool MatchesKeptFolder(const TreeNode& folder, const TreeNode& kept) const;
    FolderOutcome MoveWholeToTrash(TreeNode& folder, const TreeNode* kept);
    FolderOutcome RemoveFileByFile(TreeNode& folder, const FolderOnDisk& onDisk, bool toTrash);

    ListedFiles files_;
    const ResultTree& tree_;
    const ProtectedFolders& protected_;
    // The unprotected entries not kept back go; none of them counts as a set's kept folder.
    LastCopies copies_;
    // Of the entries and of every other folder of their sets.
    std::unordered_map<const TreeNode*, FilesInFolder> contents_;
    std::vector<TreeNode*> goneFiles_;
};

}  // namespace zwirnel::cleanup
