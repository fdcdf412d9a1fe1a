#pragma once

#include "cleanup/entry_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>

namespace zwirnel::cleanup {

// Replaces the entry's file by a hard link to the kept copy of its set (KeptCopyForReplacement):
// another entry that `replaced` does not name and whose file is unchanged on disk. Both files
// are checked against the record first, and the kept copy once more before the link is made
// final; a failure at any step leaves the file in place. A result file's entry is linked only
// when its bytes are the kept copy's. After the link, the entry and every entry that is the
// kept copy's file are recorded as that file is now; a file put back is recorded as it is now.
// An entry with no kept copy, of no set, or on another device than its copy fails, and so
// does a protected one; a protected entry is always a candidate for the kept copy.
EntryOutcome ReplaceWithHardLink(const ListedFiles& files, TreeNode& entry,
                                 const std::function<bool(const TreeNode&)>& replaced,
                                 const ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cleanup
