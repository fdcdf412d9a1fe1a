#include "platform/posix/long_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

namespace zwirnel::platform::posix {

namespace {

// A folder descriptor and the remainder of the path below it, short enough for one call.
class Anchor {
public:
    explicit Anchor(const std::string& path) : path_(path) { Descend(); }
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    ~Anchor()
    {
        const int error = errno;  // the caller's result is reported through errno
        if (folder_ != AT_FDCWD)
            ::close(folder_);
        errno = error;
    }

    bool Valid() const { return valid_; }
    int Folder() const { return folder_; }
    const char* Rest() const { return path_.c_str() + restStart_; }

private:
    void Descend()
    {
        std::size_t start = 0;
        while (path_.size() - start >= PATH_MAX) {
            // The piece [start, slash] is at most PATH_MAX - 1 bytes long.
            const std::size_t slash = path_.rfind('/', start + PATH_MAX - 2);
            if (slash == std::string::npos || slash < start) {
                errno = ENAMETOOLONG;  // one name longer than PATH_MAX
                valid_ = false;
                return;
            }
            const std::string piece = path_.substr(start, slash - start + 1);
            const int next = ::openat(folder_, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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
        if (folder_ != AT_FDCWD)
            ::close(folder_);
        folder_ = folder;
    }

    const std::string& path_;
    int folder_ = AT_FDCWD;
    std::size_t restStart_ = 0;
    bool valid_ = true;
};

}  // namespace

int OpenLongPath(const std::string& path, int flags)
{
    const Anchor anchor(path);
    return anchor.Valid() ? ::openat(anchor.Folder(), anchor.Rest(), flags) : -1;
}

int StatLongPath(const std::string& path, struct stat& info)
{
    const Anchor anchor(path);
    return anchor.Valid() ? ::fstatat(anchor.Folder(), anchor.Rest(), &info, 0) : -1;
}

int LstatLongPath(const std::string& path, struct stat& info)
{
    const Anchor anchor(path);
    return anchor.Valid() ? ::fstatat(anchor.Folder(), anchor.Rest(), &info, AT_SYMLINK_NOFOLLOW) : -1;
}

}  // namespace zwirnel::platform::posix
