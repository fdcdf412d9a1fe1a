#pragma once

#include "cleanup/entry_outcome.h"
#include "cleanup/kept_copy.h"
#include "cleanup/protected_folders.h"
#include "scan/result_tree.h"

#include <functional>
#include <vector>

namespace zwirnel::cleanup {

// True unless the file system of some entry has no call to share blocks of equal bytes; the
// first such entry then lands in `lacking`, one for each device. Looks at one entry a device.
bool FileSystemsShareBlocks(const ListedFiles& files, const std::vector<TreeNode*>& entries,
                            std::vector<const TreeNode*>& lacking);

// Lets the entry's file share the blocks of the kept copy of its set (KeptCopyForReplacement),
// where the system compares their bytes and finds them equal: a result file's claim is
// therefore believed no further than the bytes. The entry keeps its path, owner, mode, times
// and attributes, and stays a file of its own. Both files are checked against the record first;
// an entry with no kept copy, of no set, or a protected one fails, and a protected entry is
// always a candidate for the kept copy. AlreadyLinked where the two are one file already.
EntryOutcome ReplaceWithClone(const ListedFiles& files, const TreeNode& entry,
                              const std::function<bool(const TreeNode&)>& replaced,
                              const ProtectedFolders& protectedFolders);

}  // namespace zwirnel::cleanup
