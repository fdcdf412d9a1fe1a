#include "platform/file_presence.h"

#include "platform/platform.h"
#include "platform/posix/long_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace zwirnel::platform {
namespace {

struct DirCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

bool FilePresent(const std::string& path)
{
    struct stat info {};
    // Other failures (no permission to search a parent, a path too long for the kernel) do
    // not say the entry is missing; reading its folder may still find it.
    if (::lstat(path.c_str(), &info) != 0)
        return errno != ENOENT && errno != ENOTDIR && FindPlainFile(path);
    if (S_ISLNK(info.st_mode)) {
        // A link to a folder is a folder; a dangling link is still an entry that can be removed.
        struct stat target {};
        return ::stat(path.c_str(), &target) != 0 || !S_ISDIR(target.st_mode);
    }
    return !S_ISDIR(info.st_mode);
}

bool FindPlainFile(const std::string& path)
{
    const PathParts parts = SplitPath(path);
    if (parts.name.empty())
        return false;
    const std::string folderPath = parts.folder.empty() ? std::string(".") : std::string(parts.folder);
    const int descriptor = posix::OpenLongPath(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const std::unique_ptr<DIR, DirCloser> folder(::fdopendir(descriptor));
    if (!folder) {
        ::close(descriptor);
        return false;
    }
    while (const dirent* entry = ::readdir(folder.get())) {
        if (parts.name == entry->d_name)
            return entry->d_type != DT_DIR;
    }
    return false;
}

}  // namespace zwirnel::platform
