#include "cleanup/hard_links.h"

#include "cleanup/kept_copy.h"

namespace zwirnel::cleanup {

LinkOutcome ReplaceWithHardLink(platform::Platform& platform, TreeNode& entry,
                                const std::function<bool(const TreeNode&)>& replaced,
                                const ProtectedFolders& protectedFolders)
{
    if (protectedFolders.Protects(entry))
        return LinkOutcome::Failed;
    const TreeNode* kept = FirstUnchangedSibling(platform, entry, [&](const TreeNode& other) {
        return !replaced(other) || protectedFolders.Protects(other);
    });
    if (!kept)
        return LinkOutcome::Failed;
    const platform::ChangeResult result =
        platform.ReplaceByHardLink(RecordedFileOf(entry), RecordedFileOf(*kept), {});
    switch (result.outcome) {
    case platform::ChangeOutcome::Done:
        entry.identity = result.now.value_or(kept->identity);
        return LinkOutcome::Linked;
    case platform::ChangeOutcome::AlreadyLinked:
        return LinkOutcome::AlreadyLinked;
    default:
        return LinkOutcome::Failed;
    }
}

}  // namespace zwirnel::cleanup
