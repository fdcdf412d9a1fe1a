/*
 * Reads and sets the facts of a disk entry with POSIX calls that act on a link itself, not on its
 * target.
 */
#include "support/disk_entry.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zwirnel::test {
namespace {

// Call it directly after the failed call, since the message is made from the current errno.
[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

bool Exists(const std::string& path)
{
    struct stat info {};
    // A link whose target is gone still exists here. Any failure of lstat counts as absent.
    return ::lstat(path.c_str(), &info) == 0;
}

EntryFacts FactsOf(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        Fail("lstat", path);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005. Only the
    // modification time is marked as known.
    return {.identity = {static_cast<std::uint64_t>(info.st_dev),
                         static_cast<std::uint64_t>(info.st_ino),
                         {.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                          .known = platform::FileTimes::kModified}},
            .size = info.st_size,
            .links = info.st_nlink};
}

void SetModifiedTime(const std::string& path, std::int64_t seconds)
{
    // The first slot is the access time, the second the modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        Fail("set the modification time of", path);
}

}  // namespace zwirnel::test
