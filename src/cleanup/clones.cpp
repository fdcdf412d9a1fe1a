/*
 * Lets files of equal content share their blocks on disk. A caller can first learn which file
 * systems lack such a call, then handle entries one at a time: the kept copy is looked up, the
 * platform is asked to share, and its answer is translated into the outcome shown to the user.
 * Nothing is remembered between calls.
 */
#include "cleanup/clones.h"

#include "cleanup/replacement_copy.h"

#include <unordered_set>

namespace zwirnel::cleanup {

bool FileSystemsShareBlocks(const ListedFiles& files, const std::vector<TreeNode*>& entries,
                            std::vector<const TreeNode*>& lacking)
{
    std::unordered_set<std::uint64_t> looked;
    for (const TreeNode* entry : entries) {
        // The insert comes first, so a device already seen is not queried again: entries on
        // devices 1, 1 and 2 cause two queries.
        if (looked.insert(entry->identity.device).second &&
            !files.Platform().CanShareBlocks(files.Recorded(*entry)))
            lacking.push_back(entry);
    }
    // `lacking` is not cleared here, so it must come in empty for this result to hold.
    return lacking.empty();
}

EntryOutcome ReplaceWithClone(const ListedFiles& files, const TreeNode& entry,
                              const std::function<bool(const TreeNode&)>& replaced,
                              const ProtectedFolders& protectedFolders)
{
    const TreeNode* kept = KeptCopyForReplacement(files, entry, replaced, protectedFolders);
    if (!kept)
        return EntryOutcome::Failed;
    switch (files.Platform().ShareBlocks(files.Recorded(entry), files.Recorded(*kept))) {
    case platform::SharingOutcome::Done:
        return EntryOutcome::Done;
    case platform::SharingOutcome::OneFile:
        return EntryOutcome::AlreadyLinked;
    case platform::SharingOutcome::ContentDiffers:
        return EntryOutcome::ContentDiffers;
    case platform::SharingOutcome::ReadOnly:
        return EntryOutcome::ReadOnly;
    case platform::SharingOutcome::NoWriteRight:
        return EntryOutcome::NoWriteRight;
    case platform::SharingOutcome::InUse:
        return EntryOutcome::InUse;
    // Whether the file system has no such call or declines these files, the user is told the same.
    case platform::SharingOutcome::NotOffered:
    case platform::SharingOutcome::NotShareable:
        return EntryOutcome::NotShareable;
    default:
        return EntryOutcome::Failed;
    }
}

}  // namespace zwirnel::cleanup
