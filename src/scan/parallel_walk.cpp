#include "scan/parallel_walk.h"

namespace zwirnel {

ParallelWalk::ParallelWalk(platform::Platform& platform, WorkerPool& pool, const ScanControl& control,
                           WalkStore& store, const std::unordered_set<std::uint64_t>& pseudoDevices)
    : platform_(platform), pool_(pool), control_(control), store_(store), pseudoDevices_(pseudoDevices)
{
}

bool ParallelWalk::AddRoot(std::string dir)
{
    platform::FileIdentity identity;
    if (!platform_.DirectoryIdentity(dir, identity) || pseudoDevices_.contains(identity.device))
        return false;
    const std::uint32_t top = AddFolder(std::move(dir), identity, kNoFolder);
    tops_.push_back(top);
    pool_.Post([this, top] { ListFolder(top); });
    return true;
}

std::uint32_t ParallelWalk::AddFolder(std::string dir, const platform::FileIdentity& identity,
                                      std::uint32_t parent)
{
    const std::uint32_t index = store_.AddFolder(std::move(dir), identity, parent);
    const std::lock_guard lock(foldersMutex_);
    folders_.emplace(identity, index);
    return index;
}

bool ParallelWalk::OnPath(std::uint32_t folder, const platform::FileIdentity& identity)
{
    const std::lock_guard lock(foldersMutex_);
    const auto [from, to] = folders_.equal_range(identity);
    for (auto same = from; same != to; ++same) {
        for (std::uint32_t at = folder; at != kNoFolder; at = store_.Folder(at).parent) {
            if (at == same->second)
                return true;
        }
    }
    return false;
}

void ParallelWalk::ListFolder(std::uint32_t index)
{
    if (!control_.Proceed())
        return;
    thread_local std::vector<platform::DirEntry> entries;
    WalkFolder& folder = store_.Folder(index);
    if (!platform_.ReadDirectory(folder.dir, entries))
        return;
    std::uint32_t files = 0;
    std::size_t nameBytes = 0;
    for (const platform::DirEntry& entry : entries) {
        if (entry.type == platform::EntryType::RegularFile) {
            ++files;
            nameBytes += entry.name.size();
        }
    }
    folder.names.reserve(nameBytes);
    folder.fileCount = files;
    folder.firstFile = files > 0 ? store_.AddFiles(files) : 0;
    std::uint32_t next = 0;
    std::uint64_t lastDevice = folder.identity.device;
    std::uint16_t lastSlot = store_.DeviceSlot(lastDevice);
    for (const platform::DirEntry& entry : entries) {
        if (entry.name == "." || entry.name == "..")
            continue;
        if (entry.type == platform::EntryType::Directory) {
            if (pseudoDevices_.contains(entry.identity.device) || OnPath(index, entry.identity))
                continue;
            const std::uint32_t child =
                AddFolder(folder.dir + entry.name + platform::kPathSeparator, entry.identity, index);
            folder.subfolders.emplace_back(next, child);
            pool_.Post([this, child] { ListFolder(child); });
        } else if (entry.type == platform::EntryType::RegularFile) {
            if (entry.identity.device != lastDevice) {
                lastDevice = entry.identity.device;
                lastSlot = store_.DeviceSlot(lastDevice);
            }
            store_.File(folder.firstFile + next++) = FileRecord{
                .size = entry.size,
                .inode = entry.identity.inode,
                .modifiedNs = entry.identity.modifiedNs,
                .folder = index,
                .nameOffset = static_cast<std::uint32_t>(folder.names.size()),
                .nameLength = static_cast<std::uint16_t>(entry.name.size()),
                .deviceSlot = lastSlot,
            };
            folder.names += entry.name;
        }
    }
    found_.fetch_add(static_cast<std::int32_t>(files), std::memory_order_relaxed);
    entries.clear();
}

}  // namespace zwirnel
