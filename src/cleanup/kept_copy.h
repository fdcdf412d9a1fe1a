#pragma once

#include "platform/platform.h"
#include "scan/result_tree.h"

#include <cstdint>
#include <functional>
#include <string>

// What the commands that change files on disk check of a set's entries first.
namespace zwirnel::cleanup {

std::string PathOf(const TreeNode& entry);

// True for an entry of a duplicate set; the access-denied list's entries belong to none.
bool InDuplicateSet(const TreeNode& entry);

// The group of which a copy must stay when `entry` goes: its duplicate set's header, or the
// entry itself where it is a file without a copy; nullptr for the access-denied list's entries.
const TreeNode* LastCopyGroup(const TreeNode& entry);

// Where the listed entries come from. A scan of this run compared every file itself; a result
// file read from disk only claims which files are one content and where they lie, and anyone
// can write such a file.
enum class EntrySource : std::uint8_t { Scan, ResultFile };

// The listed entries' files as the commands that change files look at them on disk.
class ListedFiles {
public:
    ListedFiles(platform::Platform& platform, EntrySource source) : platform_(platform), source_(source) {}

    platform::Platform& Platform() const { return platform_; }

    // The entry as the platform's commands take it; a result file's entry only by a path
    // through no link, so that it leads nowhere but where the file says.
    platform::RecordedFile Recorded(const TreeNode& entry) const;

    // True while the entry's file is on disk as recorded: a regular file with the recorded
    // device, inode, size and times.
    bool IsUnchanged(const TreeNode& entry) const;

    // The first other entry of `entry`'s set, in list order, that `passes` and is unchanged on
    // disk right now; nullptr when there is none.
    const TreeNode* FirstUnchangedSibling(const TreeNode& entry,
                                          const std::function<bool(const TreeNode&)>& passes) const;

    // Whether `entry` may go in favour of `kept`, another entry of its set: always for a scan's
    // entries; for a result file's, when the two are one file or hold the same bytes now.
    bool MatchesKeptCopy(const TreeNode& entry, const TreeNode& kept) const;

private:
    platform::Platform& platform_;
    EntrySource source_;
};

}  // namespace zwirnel::cleanup
