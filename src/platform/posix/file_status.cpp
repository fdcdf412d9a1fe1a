/*
 * Answers questions about a path with one system call each: StatusOf follows a final symbolic link
 * while EntryExists looks at the link itself, so a dangling link exists but has no status.
 */
#include "platform/file_status.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace zwirnel::platform {

namespace {

std::int64_t Milliseconds(const timespec& time)
{
    return std::int64_t{time.tv_sec} * 1000 + time.tv_nsec / 1'000'000;
}

}  // namespace

std::optional<FileStatus> StatusOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStatus{.folder = S_ISDIR(info.st_mode),
                      .size = info.st_size,
                      .modifiedMs = Milliseconds(info.st_mtim),
                      .accessedMs = Milliseconds(info.st_atim),
                      .permissions = static_cast<std::uint32_t>(info.st_mode & 07777)};
}

bool EntryExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

FileHandle OpenReference(const std::string& path)
{
    // O_PATH only refers to the file, so this needs no read permission on it.
    return FileHandle(::open(path.c_str(), O_PATH | O_CLOEXEC));
}

}  // namespace zwirnel::platform
