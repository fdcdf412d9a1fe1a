/*
 * Each open or statx call builds an Anchor, whose constructor walks down the path, and then makes
 * one last call relative to Folder() with Rest(). A path shorter than PATH_MAX skips the walk:
 * Folder() stays AT_FDCWD and Rest() is the whole path. Valid() has to be checked before either is
 * used; after a failed step, errno still tells the caller why.
 */
#include "platform/posix/long_path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace zwirnel::platform::posix {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

void CloseKeepingErrno(int descriptor)
{
    const int error = errno;
    ::close(descriptor);
    errno = error;
}

int OpenWithoutLinks(int folder, const char* path)
{
    open_how how{};
    how.flags = kFolderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const long opened = ::syscall(SYS_openat2, folder, path, &how, sizeof how);
    // A refusal such as ELOOP is already the answer and must not lead to a second attempt.
    if (opened >= 0 || errno != ENOSYS)
        return static_cast<int>(opened);
    return OpenFolderNameByName(folder, path);
}

// A folder descriptor and the remainder of the path below it, short enough for one call.
class Anchor {
public:
    // Without links, no piece on the way is opened through a symbolic link.
    Anchor(const std::string& path, bool withoutLinks) : path_(path), withoutLinks_(withoutLinks)
    {
        Descend();
    }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    ~Anchor()
    {
        if (folder_ != AT_FDCWD)
            CloseKeepingErrno(folder_);  // the caller's result is reported through errno
    }

    bool Valid() const { return valid_; }
    int Folder() const { return folder_; }
    const char* Rest() const { return path_.c_str() + restStart_; }

private:
    void Descend()
    {
        std::size_t start = 0;
        // PATH_MAX counts the terminating null. Where it is 4096, a path of 5000 bytes is searched
        // for a '/' from index 4094 backwards; one found at 4000 gives a piece of 4001 bytes and
        // leaves 999 for the last call.
        while (path_.size() - start >= PATH_MAX) {
            // The piece [start, slash] is at most PATH_MAX - 1 bytes long.
            const std::size_t slash = path_.rfind('/', start + PATH_MAX - 2);
            // The backward search can run past `start` into a piece already opened; such a slash
            // does not count.
            if (slash == std::string::npos || slash < start) {
                errno = ENAMETOOLONG;  // one name longer than PATH_MAX
                valid_ = false;
                return;
            }
            const std::string piece = path_.substr(start, slash - start + 1);
            const int next = withoutLinks_ ? OpenWithoutLinks(folder_, piece.c_str())
                                           : ::openat(folder_, piece.c_str(), kFolderFlags);
            if (next < 0) {
                valid_ = false;
                return;
            }
            Replace(next);
            // Further slashes would make the next piece absolute.
            start = path_.find_first_not_of('/', slash);
            if (start == std::string::npos)
                start = path_.size();
        }
        restStart_ = start;
    }

    void Replace(int folder)
    {
        // AT_FDCWD stands for the working directory and is no descriptor to close.
        if (folder_ != AT_FDCWD)
            ::close(folder_);
        folder_ = folder;
    }

    // The caller's string, not a copy: it must outlive the Anchor, and Rest() points into it.
    const std::string& path_;
    const bool withoutLinks_;
    int folder_ = AT_FDCWD;
    std::size_t restStart_ = 0;
    bool valid_ = true;
};

}  // namespace

int OpenLongPath(const std::string& path, int flags)
{
    const Anchor anchor(path, false);
    return anchor.Valid() ? ::openat(anchor.Folder(), anchor.Rest(), flags) : -1;
}

int StatxLongPath(const std::string& path, int flags, unsigned int mask, struct statx& info)
{
    const Anchor anchor(path, false);
    return anchor.Valid()
               ? ::statx(anchor.Folder(), anchor.Rest(), flags | AT_STATX_SYNC_AS_STAT, mask, &info)
               : -1;
}

int OpenFolderWithoutLinks(const std::string& dir)
{
    const Anchor anchor(dir, true);
    return anchor.Valid() ? OpenWithoutLinks(anchor.Folder(), anchor.Rest()) : -1;
}

int OpenFolderNameByName(int folder, const std::string& path)
{
    // Even a relative path starts from a new descriptor, because the loop closes `current` and
    // must not close the caller's `folder`.
    int current = path.starts_with('/') ? ::open("/", kFolderFlags) : ::openat(folder, ".", kFolderFlags);
    for (std::size_t start = 0; current >= 0 && start < path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        // O_PATH with O_NOFOLLOW would open a link itself; O_DIRECTORY among the flags makes that
        // fail with ENOTDIR instead.
        const int next = ::openat(current, name.c_str(), kFolderFlags | O_NOFOLLOW);
        CloseKeepingErrno(current);
        current = next;
    }
    return current;
}

}  // namespace zwirnel::platform::posix
