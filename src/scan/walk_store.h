#pragma once

#include "platform/platform.h"
#include "scan/chunked_array.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zwirnel {

// One file the walk found, kept small: the folder holds the path, the name bytes and the
// device; a name ends where the folder's next name starts. The modification time is
// learnt when the file is opened, for the few files that reach the result.
struct FileRecord {
    std::int64_t size;
    std::uint64_t inode;
    std::uint32_t folder;      // with kOwnDevice set: the file lies on another device than its folder
    std::uint32_t nameOffset;  // into the folder's names
};
static_assert(sizeof(FileRecord) == 24);

// A file bind-mounted onto a folder's entry lies on a device of its own; the store keeps
// such devices apart.
inline constexpr std::uint32_t kOwnDevice = 0x80000000;

inline constexpr std::uint32_t kNoFolder = 0xFFFFFFFF;

struct WalkFolder {
    std::string dir;  // ends in the separator
    platform::FileIdentity identity;
    std::uint32_t parent = kNoFolder;
    std::string names;  // the names of its files, one after the other
    std::uint32_t firstFile = 0;
    std::uint32_t fileCount = 0;
    // Entries the walk did not record (left out by the filters, links, pipes, devices,
    // entries it could not look at, folders it did not enter); a folder not listed yet, or
    // not listable, counts itself. Only a folder with none can be identical to another.
    std::uint32_t leftOut = 1;
    // Subfolders in entry order, each with the number of the folder's files before it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subfolders;
    // Open while subfolders still have to open themselves below it, or for the comparison
    // to open the files below it.
    platform::FileHandle handle;
    std::atomic<std::uint32_t> unopenedSubfolders{0};
};

using WalkFolders = ChunkedArray<WalkFolder, 10, std::size_t{1} << 14>;
using WalkFiles = ChunkedArray<FileRecord, 16, std::size_t{1} << 14>;

// How many folders and files one walk may hold.
struct WalkCapacity {
    std::size_t folders = WalkFolders::kMaxCapacity;
    std::size_t files = WalkFiles::kMaxCapacity;
};

// Folders and files of one walk. Several threads may add folders and files at once.
class WalkStore {
public:
    explicit WalkStore(WalkCapacity capacity = {}) : folders_(capacity.folders), files_(capacity.files) {}

    // The index of the new folder, or nothing when the store is full.
    std::optional<std::uint32_t> AddFolder(std::string dir, const platform::FileIdentity& identity,
                                           std::uint32_t parent);
    WalkFolder& Folder(std::uint32_t index) { return folders_[index]; }
    const WalkFolder& Folder(std::uint32_t index) const { return folders_[index]; }

    // The index of the first of `count` new files, or nothing when the store is full.
    std::optional<std::uint32_t> AddFiles(std::size_t count) { return files_.Append(count); }
    FileRecord& File(std::uint32_t index) { return files_[index]; }
    const FileRecord& File(std::uint32_t index) const { return files_[index]; }
    std::size_t FileCount() const { return files_.Size(); }
    std::size_t FolderCount() const { return folders_.Size(); }

    // Notes the device of a file that lies on another device than its folder.
    void SetOwnDevice(std::uint32_t file, std::uint64_t device);

    std::uint32_t FolderOf(std::uint32_t file) const { return File(file).folder & ~kOwnDevice; }
    std::uint64_t Device(std::uint32_t file) const;
    std::string_view Name(std::uint32_t file) const;
    std::string Path(std::uint32_t file) const;
    // The nearest folder of the file, its own or one above, whose handle is kept open, with
    // the file's path below it in `below`; null where none is.
    const platform::FileHandle* OpenFolderAbove(std::uint32_t file, std::string& below) const;
    // The handles of the folders kept open, in ascending order.
    std::vector<platform::FileHandle::Native> OpenFolderHandles() const;
    // Where the file lives; `times` as learnt when it was opened.
    platform::FileIdentity Identity(std::uint32_t file, const platform::FileTimes& times = {}) const;

    // The files below the given top folders in walk order: each folder's entries in their
    // order, a subfolder's files in its place.
    std::vector<std::uint32_t> InWalkOrder(const std::vector<std::uint32_t>& tops);

private:
    WalkFolders folders_;
    WalkFiles files_;
    mutable std::mutex devicesMutex_;
    std::unordered_map<std::uint32_t, std::uint64_t> ownDevices_;
};

}  // namespace zwirnel
