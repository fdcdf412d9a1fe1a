#pragma once

#include "platform/platform.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>

// What statx tells of one entry, in the form the platform's checks compare.
namespace zwirnel::platform::posix {

// Everything statx is asked for: the type and what the checks and the link command compare.
inline constexpr unsigned int kFactsMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID |
                                           STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME | STATX_BTIME;

struct EntryFacts {
    std::uint32_t mode = 0;  // type and permission bits, as st_mode
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t links = 0;
    std::int64_t size = 0;
    FileIdentity identity;

    bool IsRegularFile() const { return S_ISREG(mode); }
    bool IsDirectory() const { return S_ISDIR(mode); }
    // Owner, group and the permission bits (set-user, set-group and sticky included).
    bool SameOwnerAndMode(const EntryFacts& other) const
    {
        return owner == other.owner && group == other.group && (mode & 07777) == (other.mode & 07777);
    }
};

// The times statx reported, each with its bit only where the file system gave it.
FileTimes TimesOf(const struct statx& info);
EntryFacts FactsOf(const struct statx& info);

// The entry `name` below the open folder `folder`, a final link not followed.
std::optional<EntryFacts> FactsAt(int folder, const char* name);
// The open file `file` itself.
std::optional<EntryFacts> FactsOfOpen(int file);

// Which of the recorded times a check compares: all of them, or all but the status-change
// time, which the check's own renames and links move.
enum class TimesCompared : std::uint8_t { All, AllButChange };

// True when `facts` show the regular file the walk recorded: its device, inode and size, and
// each recorded time (known bit set) that `compared` takes, whatever its value.
bool IsRecordedFile(const EntryFacts& facts, const FileIdentity& recorded, std::int64_t recordedSize,
                    TimesCompared compared);

}  // namespace zwirnel::platform::posix
