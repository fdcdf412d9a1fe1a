/*
 * Builds and removes test trees with POSIX calls that work relative to an open folder, so a tree
 * may be deeper than a path string may be long. Building opens the root, walks to the entry's
 * parent with Locate() and creates the last name there. Removal empties one folder at a time, goes
 * down into a remaining subfolder and climbs back to delete it. Descriptors are owned by Fd and so
 * closed when an error is thrown. Errors take their reason from errno, which has to be set before
 * Fail() is called.
 */
#include "support/temp_tree_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace zwirnel::test {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error("TempTree: " + what + " " + path + ": " + std::strerror(errno));
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        // The old descriptor goes to `other` and is closed when that object ends: at once for a
        // temporary, at the end of the scope for a moved local such as `child`.
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// The folder that holds the last component of `path`, and that component.
struct Location {
    Fd folder;
    std::string name;
};

// Walks `path` one component at a time below `start`, so that no call sees more than one
// name and any depth works. Missing folders are made when `createMissing` is set; `shown`
// prefixes the path in error messages.
Location Locate(int start, std::string_view path, bool createMissing, const std::string& shown)
{
    // O_PATH asks for no read permission on the folder. A path that starts with '/' is walked from
    // the file system's root, and `start` plays no part.
    Fd folder(::openat(start, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        Fail("open", shown);
    std::size_t begin = path.find_first_not_of('/');
    while (begin != std::string_view::npos) {
        // For "a//b/" the first round gives the name "a" and `next` 3; the second gives "b" and no
        // next name, so "b" is returned without being opened. Repeated and trailing slashes thus
        // add no names.
        const std::size_t end = path.find('/', begin);
        std::string name(path.substr(begin, end == std::string_view::npos ? end : end - begin));
        const std::size_t next = end == std::string_view::npos ? end : path.find_first_not_of('/', end);
        if (next == std::string_view::npos)
            return {std::move(folder), std::move(name)};
        const auto prefix = [&] { return shown + std::string(path.substr(0, end)); };
        Fd child(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!child && errno == ENOENT && createMissing) {
            if (::mkdirat(folder.get(), name.c_str(), 0755) != 0)
                Fail("mkdir", prefix());
            child = Fd(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
        if (!child)
            Fail("open", prefix());
        folder = std::move(child);
        begin = next;
    }
    // Reached when the path is empty or holds only slashes; no system call has failed then, so
    // errno is given a value for the message.
    errno = EINVAL;
    Fail("no name in", shown + std::string(path));
}

Fd OpenRoot(const std::string& root)
{
    Fd fd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        Fail("open", root);
    return fd;
}

void WriteAll(int fd, std::string_view data, off_t offset, const std::string& shown)
{
    while (!data.empty()) {
        ssize_t written = ::pwrite(fd, data.data(), data.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail("write", shown);
        }
        // pwrite may take fewer bytes than asked: after 4 of 10 at offset 0, the next round writes
        // the other 6 at offset 4.
        data.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

// Creates a new file, lets `fill` write it and then sets the mode, so that even a
// mode-000 file gets its content.
template <typename FillFile>
void MakeFile(const Location& at, mode_t mode, const std::string& shown, FillFile fill)
{
    // O_EXCL makes a name that exists already an error, so a file entry cannot replace an earlier
    // one. The descriptor stays writable whatever mode is set later.
    Fd file(::openat(at.folder.get(), at.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0600));
    if (!file)
        Fail("create", shown);
    fill(file.get());
    if (::fchmod(file.get(), mode) != 0)
        Fail("chmod", shown);
}

void MakeFolder(const Location& at, mode_t mode, const std::string& shown)
{
    if (::mkdirat(at.folder.get(), at.name.c_str(), 0700) != 0) {
        struct stat info {};
        // fstatat may change errno, and the message has to tell why mkdirat failed.
        const int error = errno;
        const bool isFolder = ::fstatat(at.folder.get(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISDIR(info.st_mode);
        errno = error;
        if (error != EEXIST || !isFolder)
            Fail("mkdir", shown);
    }
    if (::fchmodat(at.folder.get(), at.name.c_str(), mode, 0) != 0)
        Fail("chmod", shown);
}

void BuildEntry(const std::string& root, const TreeEntry& entry)
{
    const std::string shown = root + entry.path;
    const Fd rootFd = OpenRoot(root);
    // Locate() would walk such a path from the file system's root and build outside the tree.
    if (entry.path.starts_with('/')) {
        errno = EINVAL;
        Fail("absolute entry path", entry.path);
    }
    const Location at = Locate(rootFd.get(), entry.path, true, root);
    switch (entry.kind) {
    case TreeEntry::Kind::File:
        MakeFile(at, entry.mode, shown, [&](int fd) { WriteAll(fd, entry.text, 0, shown); });
        break;
    case TreeEntry::Kind::Sparse:
        if (entry.size < static_cast<std::int64_t>(entry.text.size())) {
            errno = EINVAL;
            Fail("tail longer than the size of", shown);
        }
        MakeFile(at, entry.mode, shown, [&](int fd) {
            if (::ftruncate(fd, entry.size) != 0)
                Fail("truncate", shown);
            // A size of 10 with a tail of 3 bytes writes at offset 7; the bytes before it stay a
            // hole that reads as zeros.
            WriteAll(fd, entry.text, entry.size - static_cast<off_t>(entry.text.size()), shown);
        });
        break;
    case TreeEntry::Kind::Folder:
        MakeFolder(at, entry.mode, shown);
        break;
    case TreeEntry::Kind::Symlink:
        if (::symlinkat(entry.text.c_str(), at.folder.get(), at.name.c_str()) != 0)
            Fail("symlink", shown);
        break;
    case TreeEntry::Kind::HardLink: {
        // The existing file is looked up without making folders, so a missing folder in its path
        // is an error.
        const Location existing = Locate(rootFd.get(), entry.text, false, root);
        if (::linkat(existing.folder.get(), existing.name.c_str(), at.folder.get(), at.name.c_str(), 0) != 0)
            Fail("link to " + root + entry.text + " as", shown);
        break;
    }
    case TreeEntry::Kind::Fifo:
        if (::mkfifoat(at.folder.get(), at.name.c_str(), entry.mode) != 0)
            Fail("mkfifo", shown);
        break;
    }
}

struct CloseDir {
    void operator()(DIR* stream) const { ::closedir(stream); }
};

// Unlinks everything in `folder` except subfolders, which it makes accessible, and
// returns the name of one subfolder, if any is left.
std::optional<std::string> ClearFilesOf(int folder, const std::string& shown)
{
    // A separate open of the same folder starts reading at its first entry on every pass, and
    // closing the stream leaves the caller's descriptor open.
    Fd listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing)
        Fail("open", shown);
    const std::unique_ptr<DIR, CloseDir> stream(::fdopendir(listing.get()));
    if (!stream)
        Fail("opendir", shown);
    listing.release();  // the stream owns the descriptor now
    std::optional<std::string> subfolder;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared beforehand,
        // tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0)
                Fail("readdir", shown);
            return subfolder;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            Fail("stat", shown + "/" + std::string(name));
        if (S_ISDIR(info.st_mode)) {
            if (::fchmodat(folder, entry->d_name, 0700, 0) != 0)
                Fail("chmod", shown + "/" + std::string(name));
            // A later subfolder overwrites an earlier one; those left out are found again when
            // this folder is listed anew.
            subfolder = name;
        } else if (::unlinkat(folder, entry->d_name, 0) != 0) {
            Fail("unlink", shown + "/" + std::string(name));
        }
    }
}

// Removes `top` and everything below it. It climbs back through ".." rather than keeping
// one descriptor per level or recursing, because a chain can be 10,000 folders deep.
void RemoveFolder(const std::string& top)
{
    if (::chmod(top.c_str(), 0700) != 0)
        Fail("chmod", top);
    Fd folder(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder)
        Fail("open", top);
    std::vector<std::string> descent;  // names from `top` down to `folder`
    std::string shown = top;
    for (;;) {
        // For top/a/b and top/c, say c is returned first: it is entered, found empty and removed,
        // then top is listed again and leads to a and on to b. b goes before a, and the loop ends
        // when top itself has no subfolder left.
        if (std::optional<std::string> subfolder = ClearFilesOf(folder.get(), shown)) {
            Fd child(
                ::openat(folder.get(), subfolder->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!child)
                Fail("open", shown + "/" + *subfolder);
            folder = std::move(child);
            shown += "/" + *subfolder;
            descent.push_back(std::move(*subfolder));
            continue;
        }
        if (descent.empty())
            break;
        Fd parent(::openat(folder.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent)
            Fail("open parent of", shown);
        folder = std::move(parent);
        if (::unlinkat(folder.get(), descent.back().c_str(), AT_REMOVEDIR) != 0)
            Fail("rmdir", shown);
        // Takes off the last name and its slash: "/t/a/b" with "b" as the last name goes from 6
        // characters to 4, "/t/a".
        shown.resize(shown.size() - descent.back().size() - 1);
        descent.pop_back();
    }
    folder = Fd();
    if (::rmdir(top.c_str()) != 0)
        Fail("rmdir", top);
}

}  // namespace

std::string system::MakeTreeRoot()
{
    std::string pattern =
        std::filesystem::absolute(std::filesystem::temp_directory_path()) / "zwirnel-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        Fail("mkdtemp", pattern);
    return pattern + "/";
}

void system::Build(const std::string& root, const TreeEntry& entry)
{
    BuildEntry(root, entry);
}

void system::RemoveTree(const std::string& root)
{
    // Drops the trailing slash that MakeTreeRoot() added, as RemoveFolder() puts its own slash
    // between names.
    RemoveFolder(root.substr(0, root.size() - 1));
}

std::string MakeFolderChain(const std::string& parent, int depth, const std::string& name)
{
    // Each level has to go exactly one folder down: "." and ".." would not, and a slash would make
    // one name into several.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        errno = EINVAL;
        Fail("folder name", "'" + name + "' for a chain below " + parent);
    }
    std::string path = parent.ends_with('/') ? parent : parent + "/";
    // The last name "." stands for the parent itself, which may be longer than PATH_MAX.
    Fd folder = Locate(AT_FDCWD, path + ".", false, "").folder;
    // A depth of zero or less makes nothing and gives back the parent with its slash. A level that
    // exists already is an error, since mkdirat refuses it.
    for (int level = 0; level < depth; ++level) {
        path += name + "/";
        if (::mkdirat(folder.get(), name.c_str(), 0755) != 0)
            Fail("mkdir", path);
        folder = Fd(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder)
            Fail("open", path);
    }
    return path;
}

}  // namespace zwirnel::test
