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
    using Result = platform::Platform::LinkResult;
    switch (platform.ReplaceByHardLink(PathOf(entry), entry.identity, PathOf(*kept), kept->identity,
                                       entry.data.Size)) {
    case Result::Linked:
        entry.identity = kept->identity;
        return LinkOutcome::Linked;
    case Result::AlreadyLinked:
        return LinkOutcome::AlreadyLinked;
    case Result::NotLinked:
        break;
    }
    return LinkOutcome::Failed;
}

}  // namespace zwirnel::cleanup
