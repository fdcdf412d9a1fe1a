#include "cleanup/hard_links.h"

#include "cleanup/replacement_copy.h"

namespace zwirnel::cleanup {

namespace {

// The link gave the kept copy's file a new name, which changed its status time: the entry and
// every entry of that file take its identity of now, or the next command would refuse them as
// changed.
void RecordLinked(TreeNode& entry, const platform::FileIdentity& keptBefore,
                  const platform::FileIdentity& now)
{
    for (TreeNode* other = entry.Parent()->FirstChild(); other; other = other->NextSibling()) {
        if (other == &entry || other->identity.SameFile(keptBefore))
            other->identity = now;
    }
}

}  // namespace

EntryOutcome ReplaceWithHardLink(const ListedFiles& files, TreeNode& entry,
                                 const std::function<bool(const TreeNode&)>& replaced,
                                 const ProtectedFolders& protectedFolders)
{
    const TreeNode* kept = KeptCopyForReplacement(files, entry, replaced, protectedFolders);
    if (!kept)
        return EntryOutcome::Failed;
    if (!files.MatchesKeptCopy(entry, *kept))
        return EntryOutcome::ContentDiffers;
    const platform::RecordedFile keptFile = files.Recorded(*kept);
    // By the time the change is confirmed the link has given the kept copy a name more, which
    // moved its status time; all else must be as recorded.
    platform::RecordedFile keptAfterLink = keptFile;
    keptAfterLink.identity.times.known &= static_cast<std::uint8_t>(~platform::FileTimes::kChanged);
    platform::Platform& platform = files.Platform();
    const platform::ChangeResult result =
        platform.ReplaceByHardLink(files.Recorded(entry), keptFile, [&platform, &keptAfterLink] {
            return platform.IsUnchangedFile(keptAfterLink);
        });
    switch (result.outcome) {
    case platform::ChangeOutcome::Done:
        RecordLinked(entry, keptFile.identity, result.now.value_or(kept->identity));
        return EntryOutcome::Done;
    case platform::ChangeOutcome::AlreadyLinked:
        return EntryOutcome::AlreadyLinked;
    case platform::ChangeOutcome::OwnerDiffers:
        return EntryOutcome::OwnerDiffers;
    case platform::ChangeOutcome::Refused:
        if (result.now)
            entry.identity = *result.now;
        return EntryOutcome::Failed;
    default:
        return EntryOutcome::Failed;
    }
}

}  // namespace zwirnel::cleanup
