/*
 * Removes ticked folders of folder sets while making sure a complete copy remains, unless the user
 * allowed the last one to go. The constructor reads the listed files of all folders in the
 * affected sets; Remove then checks protection, the kept folder and the state on disk, and either
 * moves the folder to the trash whole or removes its files singly. Files that went are collected
 * across calls, and GoneNodes derives the tree nodes to drop from them. AllowLastCopies must come
 * before the Remove calls it is meant for.
 */
#include "cleanup/folder_removal.h"

#include "cleanup/removal.h"
#include "cleanup/stale_folder_sets.h"
#include "scan/folder_sets.h"

#include <algorithm>

namespace zwirnel::cleanup {

namespace {

// Every folder entry of the sets of `folders`.
std::vector<const TreeNode*> FoldersOfSets(const std::vector<TreeNode*>& folders)
{
    std::vector<const TreeNode*> all;
    std::unordered_set<const TreeNode*> sets;
    for (const TreeNode* folder : folders) {
        // Two ticked folders of one set would otherwise list its folders twice.
        if (!folder->Parent() || !sets.insert(folder->Parent()).second)
            continue;
        for (const TreeNode* other = folder->Parent()->FirstChild(); other; other = other->NextSibling())
            all.push_back(other);
    }
    return all;
}

FolderOutcome Ended(FolderOutcomeKind kind, platform::ChangeOutcome reason = platform::ChangeOutcome::Failed)
{
    return {.kind = kind, .reason = reason, .stayed = {}};
}

}  // namespace

// `contents_` is built from `copies_`, so `copies_` must be declared before it in the class. It
// covers the other folders of each set too, because a possible kept folder is looked up there as
// well.
FolderRemoval::FolderRemoval(const ListedFiles& files, const ResultTree& tree, std::vector<TreeNode*> folders,
                             const ProtectedFolders& protectedFolders)
    : files_(files), tree_(tree), protected_(protectedFolders),
      copies_(std::move(folders), [this](const TreeNode& entry) { return ProtectsFolder(protected_, entry); }),
      contents_(FilesInFolders(tree, FoldersOfSets(copies_.Entries())))
{
}

// Gives LastCopies its questions in terms of folders: the set is the parent node, and a kept copy
// is a whole folder that is complete on disk. The functions hold `this`, so the rule must not
// outlive the object.
LastCopies::Rule FolderRemoval::Rule() const
{
    return {.setOf = [](const TreeNode& entry) { return static_cast<const TreeNode*>(entry.Parent()); },
            .hasKeptCopy = [this](const TreeNode& entry) { return KeptFolder(entry) != nullptr; },
            .unchanged = [this](const TreeNode& entry) { return FilesUnchanged(entry); }};
}

std::vector<const TreeNode*>
FolderRemoval::SetsWithoutKeptCopy(const std::function<bool(const TreeNode&)>& goOn) const
{
    return copies_.SetsWithoutKeptCopy(Rule(), goOn);
}

void FolderRemoval::AllowLastCopies(const std::vector<const TreeNode*>& sets)
{
    copies_.AllowLastCopies(sets);
}

std::vector<TreeNode*> FolderRemoval::KeepOneCopy(const std::vector<const TreeNode*>& sets)
{
    return copies_.KeepOneCopy(Rule(), sets);
}

// The checks run before anything is changed, so each early return leaves the folder as it was. The
// kept folder is looked for anew at each call, as the disk may have changed since the user was
// asked.
FolderOutcome FolderRemoval::Remove(TreeNode& folder, bool toTrash)
{
    if (ProtectsFolder(protected_, folder))
        return Ended(FolderOutcomeKind::Protected);
    const TreeNode* kept = KeptFolder(folder);
    // Without a kept folder, the removal goes on just where the user allowed this set to lose its
    // last copy; `kept` is then null from here on.
    if (!kept && !copies_.Allowed(folder.Parent()))
        return Ended(FolderOutcomeKind::NoKeptFolder);
    const FolderOnDisk onDisk =
        LookAtFolder(files_, FolderEntryPath(folder), folder.identity, contents_.at(&folder));
    // Must come before the look at `changed`, which says little about a folder that could not be
    // read in full.
    if (!onDisk.looked)
        return Ended(FolderOutcomeKind::Failed, platform::ChangeOutcome::NotRecorded);
    if (!onDisk.changed.empty())
        return Ended(FolderOutcomeKind::FilesChanged);
    // Moving the folder whole would take unseen entries with it. If there are any, the listed
    // files go one by one and the rest stays in place.
    if (toTrash && onDisk.unseen.empty())
        return MoveWholeToTrash(folder, kept);
    return RemoveFileByFile(folder, onDisk, toTrash);
}

// Folder nodes are worked out from all files gone so far, so this belongs after the last Remove.
std::vector<TreeNode*> FolderRemoval::GoneNodes() const
{
    std::vector<TreeNode*> gone = goneFiles_;
    const std::vector<TreeNode*> folders = FolderNodesLeftBy(tree_, goneFiles_);
    gone.insert(gone.end(), folders.begin(), folders.end());
    return gone;
}

// Takes the first suitable folder in list order. Folders that are themselves to be removed don't
// count, or two ticked folders could each vouch for the other.
const TreeNode* FolderRemoval::KeptFolder(const TreeNode& folder) const
{
    for (const TreeNode* other = folder.Parent()->FirstChild(); other; other = other->NextSibling()) {
        if (other != &folder && other->Dummy == nkFolder && !copies_.Removes(*other) &&
            IsCompleteCopy(*other, folder))
            return other;
    }
    return nullptr;
}

bool FolderRemoval::IsCompleteCopy(const TreeNode& kept, const TreeNode& folder) const
{
    // The same folder by another path (a bind mount), or its files by other names, is no copy.
    if (kept.identity.SameFile(folder.identity))
        return false;
    // Compares the recorded entries first and looks at the disk last, so a folder that can't match
    // costs no walk.
    const FilesInFolder& theirs = contents_.at(&kept);
    for (const auto& [relative, entry] : contents_.at(&folder)) {
        const auto counterpart = theirs.find(relative);
        // Each file needs a counterpart at the same relative path, in the same group, that is a
        // different file on disk. If both names lead to one file, as with hard links, there is no
        // second copy.
        if (counterpart == theirs.end() || counterpart->second->Parent() != entry->Parent() ||
            counterpart->second->identity.SameFile(entry->identity))
            return false;
    }
    // AsListed demands that nothing was added either. Listed files that `folder` does not have are
    // no obstacle.
    return LookAtFolder(files_, FolderEntryPath(kept), kept.identity, theirs).AsListed();
}

bool FolderRemoval::FilesUnchanged(const TreeNode& folder) const
{
    return std::ranges::all_of(contents_.at(&folder),
                               [this](const auto& file) { return files_.IsUnchanged(*file.second); });
}

// Relies on IsCompleteCopy having accepted `kept` for this folder: at() throws if a counterpart is
// missing.
bool FolderRemoval::MatchesKeptFolder(const TreeNode& folder, const TreeNode& kept) const
{
    const FilesInFolder& theirs = contents_.at(&kept);
    return std::ranges::all_of(contents_.at(&folder), [&](const auto& file) {
        return files_.MatchesKeptCopy(*file.second, *theirs.at(file.first));
    });
}

// Compares contents, then moves the folder under the control of a callback that can still refuse
// once it has been moved. Files are noted as gone after the move is confirmed, not before.
FolderOutcome FolderRemoval::MoveWholeToTrash(TreeNode& folder, const TreeNode* kept)
{
    // When the user let the last copy go, there is no folder to compare with.
    if (kept && !MatchesKeptFolder(folder, *kept))
        return Ended(FolderOutcomeKind::ContentDiffers);
    const FilesInFolder& listed = contents_.at(&folder);
    // Where the folder went, nothing may have come into it or changed on its way, and the kept
    // folder must still be whole: else it comes back.
    bool keptLost = false;
    const platform::ConfirmFolderChange confirm = [&](const std::string& contentAt) {
        // The look uses the place where the folder is now but the recorded identity and files, so
        // it checks the folder that was actually moved.
        if (!LookAtFolder(files_, contentAt, folder.identity, listed).AsListed())
            return false;
        // Remembers which of the two checks failed, since the platform reports both as Refused: a
        // lost kept folder becomes NoKeptFolder, a change in the moved one FilesChanged.
        keptLost = kept && !IsCompleteCopy(*kept, folder);
        return !keptLost;
    };
    const platform::ChangeResult result = files_.Platform().MoveFolderToTrash(
        {.path = FolderEntryPath(folder), .identity = folder.identity}, confirm);
    switch (result.outcome) {
    case platform::ChangeOutcome::Done:
        for (const auto& file : listed)
            goneFiles_.push_back(file.second);
        return Ended(FolderOutcomeKind::Removed);
    case platform::ChangeOutcome::Refused:
        return Ended(keptLost ? FolderOutcomeKind::NoKeptFolder : FolderOutcomeKind::FilesChanged);
    case platform::ChangeOutcome::NotRecorded:
        return Ended(FolderOutcomeKind::FilesChanged);
    default:
        return Ended(FolderOutcomeKind::Failed, result.outcome);
    }
}

// Deletes or trashes the listed files one at a time, then clears away the folders that became
// empty. Files that can't go are named in `stayed`, and the loop carries on with the others.
FolderOutcome FolderRemoval::RemoveFileByFile(TreeNode& folder, const FolderOnDisk& onDisk, bool toTrash)
{
    const FilesInFolder& listed = contents_.at(&folder);
    std::vector<TreeNode*> entries;
    for (const auto& file : listed)
        entries.push_back(file.second);
    // Gets all the files at once, before the first is removed, so it knows the full extent of what
    // is to go.
    Removal removal(files_, entries, protected_);
    // The user let the set lose its last folder: its files may be the last of their content.
    if (copies_.Allowed(folder.Parent())) {
        // The permission given for the folder set has to be handed on for each file's own group,
        // as Removal works with those.
        std::vector<const TreeNode*> sets;
        for (const TreeNode* entry : entries)
            sets.push_back(LastCopyGroup(*entry));
        removal.AllowLastCopies(sets);
    }
    const std::string path = FolderEntryPath(folder);
    FolderOutcome outcome = Ended(FolderOutcomeKind::Removed);
    for (const auto& [relative, entry] : listed) {
        if (removal.Remove(*entry, toTrash) == EntryOutcome::Done)
            goneFiles_.push_back(entry);
        else
            outcome.stayed.push_back(path + relative);
    }
    // Unseen entries were never to be removed; they are named so that the user learns why the
    // folder is still there.
    for (const std::string& relative : onDisk.unseen)
        outcome.stayed.push_back(path + relative);
    platform::Platform& platform = files_.Platform();
    // Subfolders come before their parents in this list. One that still holds something stays, and
    // so do the folders above it, so the results need no check here.
    for (const std::string& relative : onDisk.folders)
        platform.RemoveEmptyFolder(path + relative);
    // This last call decides the outcome: anything left at any depth keeps the top folder from
    // being empty.
    if (!platform.RemoveEmptyFolder(path))
        outcome.kind = FolderOutcomeKind::NotFullyRemoved;
    return outcome;
}

}  // namespace zwirnel::cleanup
