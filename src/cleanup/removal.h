#pragma once

#include "cleanup/entry_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/last_copies.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace zwirnel::cleanup {

// One command that removes entries' files from disk (deleting them or moving them to the
// trash), and the rule that keeps a copy of every set: an entry of a set goes only while
// another entry of that set, one this command leaves alone, is unchanged on disk right then
// and is another file than it. Only the user's explicit answer lets a set lose its last copy.
// An entry in a protected folder never goes, whatever the answer, and is a kept copy of its
// set while it is unchanged. A file without a copy is a set of its own, which has no other
// copy to keep. The access-denied list's entries belong to no set; the rule
// leaves them alone, apart from protection. A result file's entry goes only while its bytes
// are those of the kept copy it goes in favour of.
class Removal {
public:
    // `entries` in list order; `protectedFolders` outlives the command.
    Removal(const ListedFiles& files, std::vector<TreeNode*> entries,
            const ProtectedFolders& protectedFolders);

    const std::vector<TreeNode*>& Entries() const { return copies_.Entries(); }

    // The headers of the sets, in list order, that would keep no verified copy as things
    // stand now. A set counts only if the command could remove one of its files: an entry
    // whose file changed is not removed anyway. `goOn`, where given, is asked before each
    // entry is looked at, as the look at many files takes a while; once it says no, the look
    // ends with the sets found so far.
    std::vector<const TreeNode*> SetsWithoutKeptCopy(
        const std::function<bool(const TreeNode&)>& goOn = {}) const;

    // The user's answer: these sets may lose their last copy.
    void AllowLastCopies(const std::vector<const TreeNode*>& sets);

    // Takes one entry of each set out of the command, the first unprotected one in list order
    // whose file is unchanged (the first unprotected one where none is), so that it stays;
    // returns those entries.
    std::vector<TreeNode*> KeepOneCopy(const std::vector<const TreeNode*>& sets);

    // Whether the removal of `entry`, one of Entries(), may go ahead now; never for a
    // protected one.
    bool MayRemove(const TreeNode& entry) const;

    // Deletes the file of `entry`, one of Entries(), or moves it to the trash, when MayRemove
    // allows it. The kept copy the removal relies on is looked at again once the file has left
    // its name: a copy that went with it (another view of the same data) was none, and the
    // file is put back. A file put back is recorded as it is now.
    EntryOutcome Remove(TreeNode& entry, bool toTrash);

    // Moves the file of `entry`, one of Entries(), below the existing folder `target` under its
    // whole former path (MovedPath), by the same rule and checks as Remove; never over a file.
    EntryOutcome MoveTo(TreeNode& entry, const std::string& target);

private:
    using Change = std::function<platform::ChangeResult(const platform::RecordedFile& file,
                                                        const platform::ConfirmChange& confirm)>;
    // Remove and MoveTo: `change` the platform's step, once the rule allows it; its outcome as
    // `outcomeOf` tells the user of it.
    EntryOutcome Apply(TreeNode& entry, const Change& change, EntryOutcome (*outcomeOf)(platform::ChangeOutcome));

    // The first other file of the entry's set, in list order, that this command leaves alone
    // and that is unchanged; nullptr when there is none.
    const TreeNode* KeptCopy(const TreeNode& entry) const;
    bool HasKeptCopy(const TreeNode& entry) const { return KeptCopy(entry) != nullptr; }
    LastCopies::Rule Rule() const;

    ListedFiles files_;
    const ProtectedFolders& protected_;
    // The unprotected entries not kept back go; none of them counts as a set's kept copy.
    LastCopies copies_;
};

}  // namespace zwirnel::cleanup
