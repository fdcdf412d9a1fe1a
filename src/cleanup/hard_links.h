#pragma once

#include "cleanup/protected_folders.h"
#include "platform/platform.h"
#include "scan/result_tree.h"

#include <functional>

namespace zwirnel::cleanup {

enum class LinkOutcome : std::uint8_t { Linked, AlreadyLinked, Failed };

// Replaces the entry's file by a hard link to the kept copy of its set: the first other entry,
// in list order, that `replaced` does not name and whose file is unchanged on disk. Both files
// are checked against the scan's record first; a failure at any step leaves the file in
// place. After the link, the entry is recorded as the kept copy's file, which it now is.
// An entry with no kept copy, of no set, or on another device than its copy fails, and so
// does a protected one; a protected entry is always a candidate for the kept copy.
LinkOutcome ReplaceWithHardLink(platform::Platform& platform, TreeNode& entry,
                                const std::function<bool(const TreeNode&)>& replaced,
                                const ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cleanup
