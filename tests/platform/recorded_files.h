#pragma once

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// What the tests of the commands that change files record of a file and look at afterwards.
namespace zwirnel::test {

inline struct statx StatxOf(const std::string& path)
{
    struct statx info {};
    EXPECT_EQ(::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &info), 0)
        << path;
    return info;
}

inline std::int64_t Ns(const statx_timestamp& time)
{
    return time.tv_sec * 1'000'000'000 + time.tv_nsec;
}

// The file at `path` as the scan records it: device, inode, size and every time the system has.
inline platform::RecordedFile RecordedNow(const std::string& path)
{
    const struct statx info = StatxOf(path);
    platform::FileTimes times{.modifiedNs = Ns(info.stx_mtime),
                              .changedNs = Ns(info.stx_ctime),
                              .bornNs = Ns(info.stx_btime),
                              .known = platform::FileTimes::kModified | platform::FileTimes::kChanged};
    if (info.stx_mask & STATX_BTIME)
        times.known |= platform::FileTimes::kBorn;
    return {.path = path,
            .identity = {.device = makedev(info.stx_dev_major, info.stx_dev_minor),
                         .inode = info.stx_ino,
                         .times = times},
            .size = static_cast<std::int64_t>(info.stx_size)};
}

inline bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

inline std::string Content(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// How many entries the folder has: no private name of the commands is left behind.
inline std::size_t EntriesIn(const std::string& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// Sets the file's modification time to `ns` nanoseconds after 1970.
inline void SetModifiedNs(const std::string& path, std::int64_t ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Puts a new file with `content` in the place of `path` in one step, as a program's atomic
// save does.
inline void SaveAnew(const std::string& path, const std::string& content)
{
    const std::string fresh = path + ".saving";
    std::ofstream(fresh) << content;
    std::filesystem::rename(fresh, path);
}

}  // namespace zwirnel::test
