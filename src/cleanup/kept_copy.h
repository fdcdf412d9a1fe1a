#pragma once

#include "platform/platform.h"
#include "scan/result_tree.h"

#include <functional>
#include <string>

// What the commands that change files on disk check of a set's entries first.
namespace zwirnel::cleanup {

std::string PathOf(const TreeNode& entry);

// The entry as the platform's commands that change files take it.
platform::RecordedFile RecordedFileOf(const TreeNode& entry);

// True for an entry of a duplicate set; the access-denied list's entries belong to none.
bool InDuplicateSet(const TreeNode& entry);

// True while the entry's file is on disk as the scan recorded it: a regular file with the
// recorded device, inode, size and modification time.
bool IsUnchanged(platform::Platform& platform, const TreeNode& entry);

// The first other entry of `entry`'s set, in list order, that `passes` and is unchanged on
// disk right now; nullptr when there is none.
const TreeNode* FirstUnchangedSibling(platform::Platform& platform, const TreeNode& entry,
                                      const std::function<bool(const TreeNode&)>& passes);

}  // namespace zwirnel::cleanup
