#include "cleanup/removal.h"

#include "cleanup/move_target.h"

#include <algorithm>

namespace zwirnel::cleanup {

Removal::Removal(const ListedFiles& files, std::vector<TreeNode*> entries,
                 const ProtectedFolders& protectedFolders)
    : files_(files), protected_(protectedFolders), entries_(std::move(entries))
{
    // A protected entry stays, so it is left out of what goes and can be a set's kept copy.
    for (const TreeNode* entry : entries_) {
        if (!protected_.Protects(*entry))
            toRemove_.insert(entry);
    }
}

std::vector<const TreeNode*> Removal::SetsWithoutKeptCopy(const std::function<bool(const TreeNode&)>& goOn) const
{
    std::vector<const TreeNode*> sets;
    for (const TreeNode* entry : entries_) {
        if (goOn && !goOn(*entry))
            break;
        const TreeNode* set = LastCopyGroup(*entry);
        if (!toRemove_.contains(entry) || !set || std::ranges::find(sets, set) != sets.end())
            continue;
        if (!HasKeptCopy(*entry) && files_.IsUnchanged(*entry))
            sets.push_back(set);
    }
    return sets;
}

void Removal::AllowLastCopies(const std::vector<const TreeNode*>& sets)
{
    lastCopiesAllowed_.insert(sets.begin(), sets.end());
}

std::vector<TreeNode*> Removal::KeepOneCopy(const std::vector<const TreeNode*>& sets)
{
    std::vector<TreeNode*> kept;
    for (const TreeNode* set : sets) {
        const auto inSet = [this, set](const TreeNode* entry) {
            return LastCopyGroup(*entry) == set && toRemove_.contains(entry);
        };
        auto keep = std::ranges::find_if(
            entries_, [&](const TreeNode* entry) { return inSet(entry) && files_.IsUnchanged(*entry); });
        if (keep == entries_.end())
            keep = std::ranges::find_if(entries_, inSet);
        if (keep == entries_.end())
            continue;
        kept.push_back(*keep);
        toRemove_.erase(*keep);
        entries_.erase(keep);
    }
    return kept;
}

bool Removal::MayRemove(const TreeNode& entry) const
{
    if (protected_.Protects(entry))
        return false;
    const TreeNode* set = LastCopyGroup(entry);
    return !set || lastCopiesAllowed_.contains(set) || HasKeptCopy(entry);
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
    if (protected_.Protects(entry))
        return EntryOutcome::Failed;
    // As MayRemove decides, with the kept copy looked for once: none for the access-denied list,
    // and none left where the set may lose its last copy.
    const TreeNode* kept = KeptCopy(entry);
    const TreeNode* set = LastCopyGroup(entry);
    if (!kept && set && !lastCopiesAllowed_.contains(set))
        return EntryOutcome::Failed;
    if (kept && !files_.MatchesKeptCopy(entry, *kept))
        return EntryOutcome::ContentDiffers;
    const platform::ConfirmChange confirm = [this, kept] { return !kept || files_.IsUnchanged(*kept); };
    const platform::ChangeResult result = change(files_.Recorded(entry), confirm);
    // Putting the file back changed its status time: the next command would take it for another.
    if (result.outcome == platform::ChangeOutcome::Refused && result.now)
        entry.identity = *result.now;
    return outcomeOf(result.outcome);
}

const TreeNode* Removal::KeptCopy(const TreeNode& entry) const
{
    return files_.FirstUnchangedSibling(entry, [this, &entry](const TreeNode& other) {
        return !toRemove_.contains(&other) && !other.identity.SameFile(entry.identity);
    });
}

}  // namespace zwirnel::cleanup
