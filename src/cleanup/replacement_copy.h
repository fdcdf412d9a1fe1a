#pragma once

#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>

namespace zwirnel::cleanup {

// The kept copy that replacing `entry`'s file (by a hard link, by a clone) relies on: another
// entry of its set that `replaced` does not name, or a protected one, whose file is unchanged on
// disk; the first in list order on the entry's device, else the first on any. nullptr when
// there is none, and for a protected entry, which is never replaced.
const TreeNode* KeptCopyForReplacement(const ListedFiles& files, const TreeNode& entry,
                                       const std::function<bool(const TreeNode&)>& replaced,
                                       const ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cleanup
