#include "cleanup/replacement_copy.h"

namespace zwirnel::cleanup {

const TreeNode* KeptCopyForReplacement(const ListedFiles& files, const TreeNode& entry,
                                       const std::function<bool(const TreeNode&)>& replaced,
                                       const ProtectedFolders& protectedFolders)
{
    if (protectedFolders.Protects(entry))
        return nullptr;
    const auto stays = [&](const TreeNode& other) {
        return !replaced(other) || protectedFolders.Protects(other);
    };
    // A link cannot cross devices, a clone no file systems; a copy on another device is worth
    // a try only where the set has none on the entry's (Btrfs gives each subvolume a device).
    if (const TreeNode* kept = files.FirstUnchangedSibling(entry, [&](const TreeNode& other) {
            return other.identity.device == entry.identity.device && stays(other);
        }))
        return kept;
    return files.FirstUnchangedSibling(entry, stays);
}

}  // namespace zwirnel::cleanup
