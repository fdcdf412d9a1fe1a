#include "scan/walk_store.h"

#include <algorithm>
#include <stdexcept>

namespace zwirnel {

std::uint32_t WalkStore::AddFolder(std::string dir, const platform::FileIdentity& identity,
                                   std::uint32_t parent)
{
    const std::uint32_t index = folders_.Append(1);
    WalkFolder& folder = folders_[index];
    folder.dir = std::move(dir);
    folder.identity = identity;
    folder.parent = parent;
    return index;
}

std::uint16_t WalkStore::DeviceSlot(std::uint64_t device)
{
    const std::lock_guard lock(devicesMutex_);
    const auto known = std::ranges::find(devices_, device);
    if (known != devices_.end())
        return static_cast<std::uint16_t>(known - devices_.begin());
    if (devices_.size() > 0xFFFF)
        throw std::length_error("more than 65536 devices");
    devices_.push_back(device);
    return static_cast<std::uint16_t>(devices_.size() - 1);
}

std::string_view WalkStore::Name(std::uint32_t file) const
{
    const FileRecord& record = File(file);
    return std::string_view(Folder(record.folder).names).substr(record.nameOffset, record.nameLength);
}

std::string WalkStore::Path(std::uint32_t file) const
{
    const FileRecord& record = File(file);
    std::string path = Folder(record.folder).dir;
    path += Name(file);
    return path;
}

platform::FileIdentity WalkStore::Identity(std::uint32_t file) const
{
    const FileRecord& record = File(file);
    std::uint64_t device = 0;
    {
        const std::lock_guard lock(devicesMutex_);
        device = devices_[record.deviceSlot];
    }
    return {.device = device, .inode = record.inode, .modifiedNs = record.modifiedNs};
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
                const auto [before, child] = folder.subfolders[at.nextSubfolder++];
                for (; at.emitted < before; ++at.emitted)
                    order.push_back(folder.firstFile + at.emitted);
                stack.push_back({child, 0, 0});
                continue;
            }
            for (; at.emitted < folder.fileCount; ++at.emitted)
                order.push_back(folder.firstFile + at.emitted);
            std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(folder.subfolders);
            stack.pop_back();
        }
    }
    return order;
}

}  // namespace zwirnel
