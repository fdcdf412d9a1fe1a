#pragma once

#include "platform/file_handle.h"

#include <chrono>
#include <cstdint>
#include <functional>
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

// When a file was last written, last changed in any way, and made, as far as the system tells.
// A time counts only where its bit in `known` says it was recorded: a recorded time is compared
// whatever its value, 0 (files from some archives and cameras) included.
struct FileTimes {
    std::int64_t modifiedNs = 0;
    // The last change of the file's data or status (names, owner, mode): a file deleted and
    // rewritten under its old modification time, which gets its inode number back, still shows
    // a new one.
    std::int64_t changedNs = 0;
    // When the file was made, where the file system records it.
    std::int64_t bornNs = 0;
    std::uint8_t known = 0;

    static constexpr std::uint8_t kModified = 1;
    static constexpr std::uint8_t kChanged = 2;
    static constexpr std::uint8_t kBorn = 4;
};

// Where a file lives on disk. Two paths with the same device and inode are one file; the times
// let later commands see that a file changed, or is another one, since the walk.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Its padding may hold what follows an identity kept in a larger record.
    [[no_unique_address]] FileTimes times;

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
    // A read error cut the listing short: entries may be missing.
    void MarkCutShort() { cutShort_ = true; }
    bool CutShort() const { return cutShort_; }

    std::span<const Entry> Entries() const { return entries_; }
    std::span<Entry> Entries() { return entries_; }
    std::string_view Name(const Entry& entry) const
    {
        return std::string_view(names_).substr(entry.nameOffset, entry.nameLength);
    }

private:
    std::string names_;
    std::vector<Entry> entries_;
    bool cutShort_ = false;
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
    // The file's times as found now (Opened, and Denied where the file can still be looked at),
    // so that the walk need not keep them for every file.
    FileTimes times;
    // A file not opened, for any status but Opened.
    static OpenResult Unopened(OpenStatus status)
    {
        OpenResult result;
        result.status = status;
        return result;
    }
};

// A listed file as the commands that change files know it: its path, what the scan recorded of
// it and its size then.
struct RecordedFile {
    std::string path;
    FileIdentity identity;
    std::int64_t size = 0;
    // For the entries of a result file read from disk: no folder of the path may be a symbolic
    // link (or junction), so that a file's claims lead nowhere but where they say.
    bool withoutLinks = false;
};

// Asked once a file has left its name (moved aside, into the trash, or replaced by the link's
// name) and before the change is made final; false puts everything back. The commands look at
// the kept copy again here: moving a file aside can take its "copy" with it (another view of the
// same data, such as an overlay mount over its folder).
using ConfirmChange = std::function<bool()>;

// A listed folder as the commands that change files know it: its path, ending in the separator,
// and its identity when the scan saw it.
struct RecordedFolder {
    std::string path;
    FileIdentity identity;
};

// Asked when a folder that goes as one item can no longer change on its way (on Linux once it
// sits in the trash; on Windows, whose shell moves it by its path, right before), with the path,
// ending in the separator, under which its content is to be looked at then; false puts the
// folder back, or leaves it where it is.
using ConfirmFolderChange = std::function<bool(const std::string& contentAt)>;

enum class ChangeOutcome : std::uint8_t {
    Done,           // deleted, moved to the trash, or replaced by the link
    AlreadyLinked,  // hard link: the two are one file already; nothing changed
    NotRecorded,    // the file or its kept copy is no longer what the scan recorded; nothing changed
    Refused,        // the confirmation said no; the file was put back
    OwnerDiffers,   // hard link: owner, group or mode differ from the kept copy's; nothing changed
    OtherDevice,    // hard link: not on the kept copy's device; nothing changed
    NoTrash,        // the file's volume has no usable trash; the file stays where it is
    TargetTaken,    // move: an entry has the target's name already; nothing changed
    Copied,         // move: copied to another volume, compared there, and the original removed
    Failed,         // the system refused a step; nothing changed
};

struct ChangeResult {
    // An outcome alone converts, so that a command can return it as it is.
    ChangeResult(ChangeOutcome outcome = ChangeOutcome::Failed, std::optional<FileIdentity> now = std::nullopt)
        : outcome(outcome), now(std::move(now))
    {
    }

    ChangeOutcome outcome;
    // The identity of the file now at the path where the command's own steps changed its times
    // (the link made, a file put back), so that later checks compare with what is there now.
    std::optional<FileIdentity> now;
};

// How letting a file share its copy's blocks ended; anything but Done left its blocks as they
// were, or shared only pieces whose bytes the system found equal.
enum class SharingOutcome : std::uint8_t {
    Done,
    OneFile,         // the two are one file already; nothing to share
    NotRecorded,     // the file or its copy is no longer what the scan recorded
    NotOffered,      // the file system has no such call
    ContentDiffers,  // the system compared the bytes and found them different
    ReadOnly,        // the file may not be written here: a read-only mount
    NoWriteRight,    // neither owner nor allowed to write the file (or it is immutable)
    InUse,           // kept from change while in use: a swap file, a Btrfs snapshot being sent
    NotShareable,    // the file system shares no blocks of this file (nocow files) or across them
    OtherFileSystem, // the copy lies on another file system
    Failed,          // the system refused for another reason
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
    // True where OpenForCompareBelow opens below the folder's handle: only then are the
    // handles of a walk's folders worth keeping for the comparison.
    virtual bool OpensBelowFolders() { return false; }
    // OpenForCompare of the file at `below`, a path relative to the open `folder`: the system
    // walks from the folder, not along the whole path. Asked only where OpensBelowFolders().
    virtual OpenResult OpenForCompareBelow(const FileHandle& /*folder*/, std::string_view /*below*/,
                                           std::int64_t /*expectedSize*/)
    {
        return OpenResult::Unopened(OpenStatus::Denied);
    }

    // True when the file, looked at without following a final link, is still the regular file
    // the walk saw: the recorded device and inode, size and every recorded time. False on a
    // platform that cannot check.
    virtual bool IsUnchangedFile(const RecordedFile& /*file*/) { return false; }

    // Deletes the file for good, no recycle bin, only while it is still the regular file the walk
    // saw (as IsUnchangedFile), and only through what was checked: the file is first moved aside
    // to a private name in its folder, checked again there, `confirm` is asked, and only then it
    // goes. A platform that cannot check deletes nothing.
    virtual ChangeResult DeleteUnchangedFile(const RecordedFile& /*file*/, const ConfirmChange& /*confirm*/)
    {
        return {};
    }

    // Moves the file to the desktop's trash (the freedesktop.org trash on Linux, the recycle bin
    // on Windows) by the same checks as DeleteUnchangedFile; NoTrash, with the file left where it
    // is, when its volume has no usable trash: the file is never deleted instead.
    virtual ChangeResult MoveUnchangedFileToTrash(const RecordedFile& /*file*/, const ConfirmChange& /*confirm*/)
    {
        return {};
    }

    // Moves the folder, with all it holds, to the trash as one item, only while its path names
    // the recorded folder (device and inode, never through a link at its end), by the checks of
    // MoveUnchangedFileToTrash: NotRecorded when another folder is at the path or reached the
    // trash, Refused when `confirm` said no and the folder is back, NoTrash as for a file.
    virtual ChangeResult MoveFolderToTrash(const RecordedFolder& /*folder*/, const ConfirmFolderChange& /*confirm*/)
    {
        return {};
    }

    // Replaces `file` by a second name of `kept`, when both are still the regular files the walk
    // saw, lie on one device, and have the same owner, group and mode. The link is made under a
    // private name beside the file and takes the file's place in one step; what came out of the
    // place is checked to be the recorded file and `confirm` is asked, else everything is put
    // back. AlreadyLinked, with nothing changed, when the two are one file already. On Done,
    // `now` is the identity of the linked file as it is after the link.
    virtual ChangeResult ReplaceByHardLink(const RecordedFile& /*file*/, const RecordedFile& /*kept*/,
                                           const ConfirmChange& /*confirm*/)
    {
        return {};
    }

    // Moves the file, by the same checks as DeleteUnchangedFile, to `below` (a relative path,
    // separators between its names) inside the existing folder `target`, making the folders on
    // the way where missing and never entering a link. Nothing is ever replaced: TargetTaken when
    // the name is taken. On the file's volume a rename (Done); on another one a copy, which is made
    // durable and compared with the file byte for byte before the file goes by the checked
    // deletion (Copied). A failure at any step leaves the file in place and no copy behind.
    virtual ChangeResult MoveUnchangedFile(const RecordedFile& /*file*/, const std::string& /*target*/,
                                           std::string_view /*below*/, const ConfirmChange& /*confirm*/)
    {
        return {};
    }

    // Appends `bytes` to the file `name` in the existing folder `folder`, made when missing; never
    // through a link. False when that fails.
    virtual bool AppendToFile(const std::string& /*folder*/, std::string_view /*name*/,
                              std::string_view /*bytes*/)
    {
        return false;
    }

    // Removes the folder `dir` (ending in the separator) only while it is an empty folder, by a
    // call that removes nothing else: never a link, never anything inside. False otherwise.
    virtual bool RemoveEmptyFolder(const std::string& /*dir*/) { return false; }

    // True unless the system says that the file system of `file` has no call that compares two
    // files' bytes itself and then lets them share their blocks (Btrfs and XFS have one, ext4
    // and tmpfs none). Changes nothing; a file that cannot be looked at counts as able.
    virtual bool CanShareBlocks(const RecordedFile& /*file*/) { return false; }

    // Lets `file` share the blocks of `kept`, in pieces, where the system finds their bytes the
    // same, when both are still the regular files the walk saw. Every path stays a file of its
    // own with its owner, mode, times and attributes: a later write to one never reaches the
    // other. Nothing of what the file holds changes, whatever the outcome.
    virtual SharingOutcome ShareBlocks(const RecordedFile& /*file*/, const RecordedFile& /*kept*/)
    {
        return SharingOutcome::NotOffered;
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
    // Gives the calling thread a table of open files of its own, so that its opening and closing
    // of files never waits for another thread's. What the thread opens from then on is open for
    // it alone: no other thread may read or close it, and it sees nothing other threads open.
    // Of what the process has open, the table keeps the standard streams and `keep` (in
    // ascending order), no copies of the rest. Nothing changes where the system has no such table.
    virtual void OwnDescriptorTable(std::span<const FileHandle::Native> /*keep*/) {}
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
