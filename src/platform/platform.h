#pragma once

#include "platform/file_handle.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zwirnel::platform {

// Ends every folder path, so that folder + name is always the full path.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The folder path `path` ending in the separator; one that ends in it already stays as it is.
inline std::string WithTrailingSeparator(std::string path)
{
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    return path;
}

// A path cut after its last separator: the folder with that separator (empty when the path
// has none) and the name that follows it.
struct PathParts {
    std::string_view folder;
    std::string_view name;
};

inline PathParts SplitPath(std::string_view path)
{
    const std::size_t separator = path.rfind(kPathSeparator);
    if (separator == std::string_view::npos)
        return {{}, path};
    return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

// Where a file lives on disk. Two paths with the same device and inode are one file;
// the modification time lets later commands see that a file changed since the walk.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modifiedNs = 0;

    bool SameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
};

enum class EntryType : std::uint8_t {
    Directory,
    RegularFile,
    Other,  // links, pipes, sockets, devices: neither recorded nor followed
};

// A folder's entries with their names back to back in one buffer, so that listing a
// folder costs no allocation per entry. The names are the bytes the enumeration gave, never
// decoded.
class DirListing {
public:
    struct Entry {
        std::uint32_t nameOffset = 0;
        std::uint32_t nameLength = 0;
        EntryType type = EntryType::Other;
        std::int64_t size = 0;  // regular files only
        FileIdentity identity;  // regular files and directories
    };

    void Clear();
    // Adds an entry; its type, size and identity are set through the reference returned.
    Entry& Add(std::string_view name);
    // Puts the entries in byte order of their names.
    void SortByName();

    std::span<const Entry> Entries() const { return entries_; }
    std::span<Entry> Entries() { return entries_; }
    std::string_view Name(const Entry& entry) const
    {
        return std::string_view(names_).substr(entry.nameOffset, entry.nameLength);
    }

private:
    std::string names_;
    std::vector<Entry> entries_;
};

enum class OpenStatus : std::uint8_t {
    Opened,
    Denied,         // cannot be opened: no access, locked
    Vanished,       // no longer there: deleted or renamed since the walk
    Changed,        // opened, but no longer a regular file of the expected size
    NoDescriptors,  // the process is out of descriptors; the file itself may be fine
};

struct OpenResult {
    OpenStatus status = OpenStatus::Denied;
    FileHandle handle;  // open only for Opened
    // The file's modification time as found now (Opened, and Denied where the file can
    // still be looked at), so that the walk need not keep one for every file.
    std::int64_t modifiedNs = 0;
};

// Everything the engine needs of the operating system, so that the engine itself stays
// portable and tests can put a fake in its place.
class Platform {
public:
    virtual ~Platform() = default;

    // Identity of an existing directory (links followed), or false.
    virtual bool DirectoryIdentity(const std::string& path, FileIdentity& identity) = 0;

    // Every entry of the folder `dir` (ending in the separator), dot entries included where the
    // system lists them (Windows lists none at a drive's root), in byte order of the names.
    // False when the folder cannot be opened; a failure midway keeps the entries read before it.
    virtual bool ListDirectory(const std::string& dir, DirListing& listing) = 0;

    // Opens the folder `dir` (ending in the separator) for ListOpenDirectory: as `name`
    // below `parent` when that is open, which spares the system the walk along a long path.
    // Unopened where the platform has no use for it or the folder cannot be opened.
    virtual FileHandle OpenDirectory(const FileHandle& /*parent*/, std::string_view /*name*/,
                                     const std::string& /*dir*/)
    {
        return {};
    }
    // ListDirectory through a handle from OpenDirectory; by the path when it is unopened.
    virtual bool ListOpenDirectory(const FileHandle& /*folder*/, const std::string& dir, DirListing& listing)
    {
        return ListDirectory(dir, listing);
    }

    // Devices of the mounted pseudo file systems (proc, sysfs, ...), which a walk skips.
    virtual std::unordered_set<std::uint64_t> PseudoFileSystemDevices() = 0;

    // Opens a file read-only for comparison, without following a final link, and checks
    // that it is still a regular file of `expectedSize` bytes.
    virtual OpenResult OpenForCompare(const std::string& path, std::int64_t expectedSize) = 0;

    // Deletes the file at `path` for good, no recycle bin, but only when, looked at without
    // following a final link, it is still the regular file the walk saw: the identity's
    // device and inode, `expectedSize` bytes and the identity's modification time (0 stands
    // for a time that could not be recorded and is not compared). False, with nothing
    // deleted, when the file is another now or the deletion fails; a platform that cannot
    // check deletes nothing.
    virtual bool DeleteUnchangedFile(const std::string& /*path*/, const FileIdentity& /*identity*/,
                                     std::int64_t /*expectedSize*/)
    {
        return false;
    }

    // True when the file at `path`, looked at without following a final link, is still the
    // regular file the walk saw, by the same checks as DeleteUnchangedFile; false on a platform
    // that cannot check.
    virtual bool IsUnchangedFile(const std::string& /*path*/, const FileIdentity& /*identity*/,
                                 std::int64_t /*expectedSize*/)
    {
        return false;
    }

    // Replaces the file at `path` by a second name of the file at `target`, when both are still
    // the regular files the walk saw (`expectedSize` bytes each) and lie on one device. The
    // new name is made beside the file and checked before it takes the file's place, so that
    // any failure leaves the file where it was. AlreadyLinked, with nothing changed, when the
    // two are one file already.
    enum class LinkResult : std::uint8_t { Linked, AlreadyLinked, NotLinked };
    virtual LinkResult ReplaceByHardLink(const std::string& /*path*/, const FileIdentity& /*identity*/,
                                         const std::string& /*target*/,
                                         const FileIdentity& /*targetIdentity*/,
                                         std::int64_t /*expectedSize*/)
    {
        return LinkResult::NotLinked;
    }

    // Reads up to buffer.size() bytes at `offset`; the count read, or -1 on failure.
    virtual std::int64_t ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer) = 0;

    // Like ReadAt, but only from what the system has cached: -1 when reading all of it
    // would have to wait for the disk.
    virtual std::int64_t ReadCachedAt(const FileHandle& /*file*/, std::int64_t /*offset*/,
                                      std::span<std::byte> /*buffer*/)
    {
        return -1;
    }

    // Asks the system to start reading `length` bytes at `offset` into its cache and returns
    // at once: a thread that reads file after file keeps several reads in flight this way.
    virtual void Prefetch(const FileHandle& /*file*/, std::int64_t /*offset*/, std::int64_t /*length*/) {}

    // Milliseconds since an arbitrary start, never going back. 64 bits do not wrap in any
    // machine's uptime, so that a later time always compares greater.
    virtual std::uint64_t TickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;

    // Raises the soft limit of open files to the hard limit, and makes room for many open
    // files at once while the process may still have a single thread.
    virtual void RaiseOpenFileLimit() = 0;
    // How many files the process may have open at once.
    virtual std::int64_t OpenFileLimit() { return 1024; }
    // True when the system says the device (as in FileIdentity::device) is a spinning disk.
    // Many disks say so wrongly (virtual disks, USB bridges): a first guess only.
    virtual bool IsRotational(std::uint64_t /*device*/) { return false; }
    // Where the file's data starts on its disk, in bytes, where the file system tells;
    // reading files in this order spares a spinning disk its seeks.
    virtual std::optional<std::uint64_t> DiskOffset(const std::string& /*path*/) { return std::nullopt; }
    // Nanoseconds since an arbitrary start, never going back: times the disk's reads.
    virtual std::int64_t ClockNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    // Lets every other program go first for processor and disk.
    virtual void LowerProcessPriority() = 0;
};

// The platform of the machine the program runs on.
Platform& NativePlatform();

}  // namespace zwirnel::platform
