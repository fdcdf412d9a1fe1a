#pragma once

#include "platform/platform.h"
#include "scan/chunked_array.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zwirnel {

// One file the walk found, kept small: the folder holds the path and the name bytes.
struct FileRecord {
    std::int64_t size;
    std::uint64_t inode;
    std::int64_t modifiedNs;
    std::uint32_t folder;
    std::uint32_t nameOffset;  // into the folder's names
    std::uint16_t nameLength;
    std::uint16_t deviceSlot;  // into the store's device table
};

inline constexpr std::uint32_t kNoFolder = 0xFFFFFFFF;

struct WalkFolder {
    std::string dir;  // ends in the separator
    platform::FileIdentity identity;
    std::uint32_t parent = kNoFolder;
    std::string names;  // the names of its files, one after the other
    std::uint32_t firstFile = 0;
    std::uint32_t fileCount = 0;
    // Subfolders in entry order, each with the number of the folder's files before it.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subfolders;
};

// Folders and files of one walk. Several threads may add folders and files at once.
class WalkStore {
public:
    std::uint32_t AddFolder(std::string dir, const platform::FileIdentity& identity, std::uint32_t parent);
    WalkFolder& Folder(std::uint32_t index) { return folders_[index]; }
    const WalkFolder& Folder(std::uint32_t index) const { return folders_[index]; }

    std::uint32_t AddFiles(std::size_t count) { return files_.Append(count); }
    FileRecord& File(std::uint32_t index) { return files_[index]; }
    const FileRecord& File(std::uint32_t index) const { return files_[index]; }
    std::size_t FileCount() const { return files_.Size(); }

    std::uint16_t DeviceSlot(std::uint64_t device);

    std::string_view Name(std::uint32_t file) const;
    std::string Path(std::uint32_t file) const;
    platform::FileIdentity Identity(std::uint32_t file) const;

    // The files below the given top folders in walk order: each folder's entries in their
    // order, a subfolder's files in its place.
    std::vector<std::uint32_t> InWalkOrder(const std::vector<std::uint32_t>& tops);

private:
    ChunkedArray<WalkFolder, 10, std::size_t{1} << 14> folders_;
    ChunkedArray<FileRecord, 16, std::size_t{1} << 14> files_;
    mutable std::mutex devicesMutex_;
    std::vector<std::uint64_t> devices_;
};

}  // namespace zwirnel
