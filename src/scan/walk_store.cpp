/*
 * Holds a walk's folders and files in two indexed arrays and rebuilds what the small file records
 * leave out. A record leads to its folder, which supplies path, name and usually the device; a
 * mutex-guarded map holds the devices that differ. InWalkOrder flattens the folder tree into file
 * indices and uses up the subfolder lists, so it can give the full order just once.
 */
#include "scan/walk_store.h"

#include <algorithm>

namespace zwirnel {

std::optional<std::uint32_t> WalkStore::AddFolder(std::string dir, const platform::FileIdentity& identity,
                                                  std::uint32_t parent)
{
    const std::optional<std::uint32_t> index = folders_.Append(1);
    if (!index)
        return std::nullopt;
    WalkFolder& folder = folders_[*index];
    folder.dir = std::move(dir);
    folder.identity = identity;
    folder.parent = parent;
    return index;
}

void WalkStore::SetOwnDevice(std::uint32_t file, std::uint64_t device)
{
    const std::lock_guard lock(devicesMutex_);
    ownDevices_[file] = device;
    File(file).folder |= kOwnDevice;
}

std::uint64_t WalkStore::Device(std::uint32_t file) const
{
    const FileRecord& record = File(file);
    // With the flag clear the field is the plain folder index, so neither mask nor lock is needed.
    if ((record.folder & kOwnDevice) == 0)
        return Folder(record.folder).identity.device;
    // An insert on another thread may rehash the map, so lookups lock too.
    const std::lock_guard lock(devicesMutex_);
    return ownDevices_.at(file);
}

std::string_view WalkStore::Name(std::uint32_t file) const
{
    const FileRecord& record = File(file);
    const WalkFolder& folder = Folder(FolderOf(file));
    // The next record may belong to another folder, whose offsets count from its own names. With
    // firstFile 10 and fileCount 3, file 12 is the last and ends where the folder's names end.
    const std::size_t end =
        file + 1 < folder.firstFile + folder.fileCount ? File(file + 1).nameOffset : folder.nameBytes;
    return std::string_view(folder.names.get(), folder.nameBytes).substr(record.nameOffset, end - record.nameOffset);
}

std::string WalkStore::Path(std::uint32_t file) const
{
    std::string path = Folder(FolderOf(file)).dir;
    path += Name(file);
    return path;
}

const platform::FileHandle* WalkStore::OpenFolderAbove(std::uint32_t file, std::string& below) const
{
    const WalkFolder& own = Folder(FolderOf(file));
    for (std::uint32_t at = FolderOf(file); at != kNoFolder; at = Folder(at).parent) {
        const WalkFolder& folder = Folder(at);
        if (folder.handle.IsOpen()) {
            // Relies on a folder's dir beginning with the dir of each folder above it: "/a/b/c/"
            // cut by the length of "/a/" leaves "b/c/".
            below.assign(own.dir, folder.dir.size());
            below += Name(file);
            return &folder.handle;
        }
    }
    return nullptr;
}

std::vector<platform::FileHandle::Native> WalkStore::OpenFolderHandles() const
{
    std::vector<platform::FileHandle::Native> handles;
    for (std::size_t at = 0; at < folders_.Size(); ++at) {
        if (folders_[at].handle.IsOpen())
            handles.push_back(folders_[at].handle.Get());
    }
    std::ranges::sort(handles);
    return handles;
}

platform::FileIdentity WalkStore::Identity(std::uint32_t file, const platform::FileTimes& times) const
{
    return {.device = Device(file), .inode = File(file).inode, .times = times};
}

std::vector<std::uint32_t> WalkStore::InWalkOrder(const std::vector<std::uint32_t>& tops)
{
    std::vector<std::uint32_t> order;
    order.reserve(FileCount());
    // (folder, next subfolder, files emitted) on an explicit stack: trees may be very deep.
    struct Position {
        std::uint32_t folder;
        std::size_t nextSubfolder;
        std::uint32_t emitted;
    };
    std::vector<Position> stack;
    for (const std::uint32_t top : tops) {
        stack.push_back({top, 0, 0});
        while (!stack.empty()) {
            Position& at = stack.back();
            WalkFolder& folder = Folder(at.folder);
            if (at.nextSubfolder < folder.subfolders.size()) {
                // `before` counts the folder's own files that precede the subfolder. With three
                // files and a `before` of 2, two are emitted, then the subfolder's files, then the
                // third.
                const auto [before, child] = folder.subfolders[at.nextSubfolder++];
                for (; at.emitted < before; ++at.emitted)
                    order.push_back(folder.firstFile + at.emitted);
                // This may reallocate the stack and leave `at` dangling, so the loop restarts and
                // fetches back() again.
                stack.push_back({child, 0, 0});
                continue;
            }
            for (; at.emitted < folder.fileCount; ++at.emitted)
                order.push_back(folder.firstFile + at.emitted);
            // Swapping with an empty vector frees the memory, which clear() would keep.
            std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(folder.subfolders);
            stack.pop_back();
        }
    }
    return order;
}

}  // namespace zwirnel
