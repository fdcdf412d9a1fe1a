/*
 * Takes one removing command from its entries to the disk. Questions about whole sets go to
 * copies_, with the tests bound in Rule; Remove and MoveTo hand their platform step to Apply,
 * which checks protection, the kept copy and its content before running it. AllowLastCopies and
 * KeepOneCopy have to come before the removals they concern, because MayRemove and Apply read
 * their result from copies_.
 */
#include "cleanup/removal.h"

#include "cleanup/move_target.h"

#include <algorithm>

namespace zwirnel::cleanup {

// Members are initialised in the order of their declaration, so protected_ is bound before copies_
// receives the test that reads it; the class has to keep them in that order.
Removal::Removal(const ListedFiles& files, std::vector<TreeNode*> entries,
                 const ProtectedFolders& protectedFolders)
    : files_(files), protected_(protectedFolders),
      // A protected entry stays, so it is left out of what goes and can be a set's kept copy.
      copies_(std::move(entries), [this](const TreeNode& entry) { return protected_.Protects(entry); })
{
}

LastCopies::Rule Removal::Rule() const
{
    return {.setOf = [](const TreeNode& entry) { return LastCopyGroup(entry); },
            .hasKeptCopy = [this](const TreeNode& entry) { return HasKeptCopy(entry); },
            .unchanged = [this](const TreeNode& entry) { return files_.IsUnchanged(entry); }};
}

std::vector<const TreeNode*> Removal::SetsWithoutKeptCopy(const std::function<bool(const TreeNode&)>& goOn) const
{
    return copies_.SetsWithoutKeptCopy(Rule(), goOn);
}

void Removal::AllowLastCopies(const std::vector<const TreeNode*>& sets)
{
    copies_.AllowLastCopies(sets);
}

std::vector<TreeNode*> Removal::KeepOneCopy(const std::vector<const TreeNode*>& sets)
{
    return copies_.KeepOneCopy(Rule(), sets);
}

bool Removal::MayRemove(const TreeNode& entry) const
{
    if (protected_.Protects(entry))
        return false;
    // An entry of no set needs no kept copy. The look at the disk comes last, after the answers
    // that need none.
    const TreeNode* set = LastCopyGroup(entry);
    return !set || copies_.Allowed(set) || HasKeptCopy(entry);
}

EntryOutcome Removal::Remove(TreeNode& entry, bool toTrash)
{
    platform::Platform& platform = files_.Platform();
    return Apply(
        entry,
        [&](const platform::RecordedFile& file, const platform::ConfirmChange& confirm) {
            return toTrash ? platform.MoveUnchangedFileToTrash(file, confirm)
                           : platform.DeleteUnchangedFile(file, confirm);
        },
        [](platform::ChangeOutcome outcome) {
            return outcome == platform::ChangeOutcome::Done ? EntryOutcome::Done : EntryOutcome::Failed;
        });
}

EntryOutcome Removal::MoveTo(TreeNode& entry, const std::string& target)
{
    // The whole former path keeps files of one name apart: /data/a/f and /data/b/f go to data/a/f
    // and data/b/f below the target.
    const std::string below = MovedPath(PathOf(entry));
    return Apply(
        entry,
        [&](const platform::RecordedFile& file, const platform::ConfirmChange& confirm) {
            return files_.Platform().MoveUnchangedFile(file, target, below, confirm);
        },
        [](platform::ChangeOutcome outcome) {
            switch (outcome) {
            case platform::ChangeOutcome::Done:
                return EntryOutcome::Moved;
            case platform::ChangeOutcome::Copied:
                return EntryOutcome::Done;
            case platform::ChangeOutcome::TargetTaken:
                return EntryOutcome::TargetTaken;
            default:
                return EntryOutcome::Failed;
            }
        });
}

EntryOutcome Removal::Apply(TreeNode& entry, const Change& change, EntryOutcome (*outcomeOf)(platform::ChangeOutcome))
{
    // protected_ refers to the caller's folders, so one added after the command was made still
    // counts here.
    if (protected_.Protects(entry))
        return EntryOutcome::Failed;
    // As MayRemove decides, with the kept copy looked for once: none for the access-denied list,
    // and none left where the set may lose its last copy.
    const TreeNode* kept = KeptCopy(entry);
    const TreeNode* set = LastCopyGroup(entry);
    if (!kept && set && !copies_.Allowed(set))
        return EntryOutcome::Failed;
    if (kept && !files_.MatchesKeptCopy(entry, *kept))
        return EntryOutcome::ContentDiffers;
    // Without a kept copy there is nothing to look at again and the change is confirmed; otherwise
    // the copy chosen above is checked, not a newly sought one.
    const platform::ConfirmChange confirm = [this, kept] { return !kept || files_.IsUnchanged(*kept); };
    const platform::ChangeResult result = change(files_.Recorded(entry), confirm);
    // Putting the file back changed its status time: the next command would take it for another.
    if (result.outcome == platform::ChangeOutcome::Refused && result.now)
        entry.identity = *result.now;
    return outcomeOf(result.outcome);
}

const TreeNode* Removal::KeptCopy(const TreeNode& entry) const
{
    // Another name of the entry's own file is no copy: with hard links a and b and a separate file
    // c, removing a passes over b and relies on c, if c stays and is unchanged.
    return files_.FirstUnchangedSibling(entry, [this, &entry](const TreeNode& other) {
        return !copies_.Removes(other) && !other.identity.SameFile(entry.identity);
    });
}

}  // namespace zwirnel::cleanup
