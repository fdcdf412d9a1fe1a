#include "scan_harness.h"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace zwirnel::test {

bool FakePlatform::DirectoryIdentity(const std::string& path, platform::FileIdentity& identity)
{
    return platform::NativePlatform().DirectoryIdentity(path, identity);
}

bool FakePlatform::ReadDirectory(const std::string& dir, std::vector<platform::DirEntry>& entries)
{
    if (!platform::NativePlatform().ReadDirectory(dir, entries))
        return false;
    for (platform::DirEntry& entry : entries) {
        const auto alias = folderAliases.find(dir + entry.name);
        if (alias != folderAliases.end())
            DirectoryIdentity(alias->second, entry.identity);
    }
    return true;
}

platform::OpenResult FakePlatform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    const auto failure = openFailures.find(path);
    if (failure != openFailures.end())
        return {failure->second, {}};
    const std::lock_guard lock(mutex_);
    if (descriptorLimit >= 0 && OpenCount() >= descriptorLimit)
        return {platform::OpenStatus::NoDescriptors, {}};
    platform::OpenResult result = platform::NativePlatform().OpenForCompare(path, expectedSize);
    if (result.handle.IsOpen())
        openPaths_[result.handle.Get()] = path;
    return result;
}

int FakePlatform::OpenCount() const
{
    // A descriptor handed out before counts while the system still knows it.
    return static_cast<int>(std::count_if(openPaths_.begin(), openPaths_.end(), [](const auto& open) {
        return fcntl(static_cast<int>(open.first), F_GETFD) != -1;
    }));
}

std::int64_t FakePlatform::ReadAt(const platform::FileHandle& file, std::int64_t offset,
                                  std::span<std::byte> buffer)
{
    ++reads;
    if (readDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(readDelayMs.load()));
    if (ShortRead(file) && !buffer.empty())
        buffer = buffer.first(buffer.size() - 1);
    return platform::NativePlatform().ReadAt(file, offset, buffer);
}

bool FakePlatform::ShortRead(const platform::FileHandle& file)
{
    const std::lock_guard lock(mutex_);
    const auto path = openPaths_.find(file.Get());
    return path != openPaths_.end() && shortReads.contains(path->second);
}

std::int64_t FakePlatform::ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                                        std::span<std::byte> buffer)
{
    {
        const std::lock_guard lock(mutex_);
        if (cachedReadMisses > 0) {
            --cachedReadMisses;
            return -1;
        }
    }
    return ReadAt(file, offset, buffer);
}

std::uint32_t FakePlatform::TickCount()
{
    ++tickReads;
    now += msPerTickRead;
    return now;
}

std::vector<std::string> ScanRun::Run(std::vector<std::string> roots, const std::string& base)
{
    scan.FRoots = std::move(roots);
    scan.Scan();
    return Shape(tree, base);
}

std::vector<std::string> Shape(const ResultTree& tree, const std::string& root)
{
    std::vector<std::string> lines;
    for (const TreeNode* header = tree.GetFirst(); header; header = header->nextSibling) {
        std::uint8_t expected = nkDuplicate;
        if (header->Dummy == nkDupGroup) {
            lines.push_back("set " + std::to_string(header->data.Size));
        } else if (header->Dummy == nkDeniedGroup) {
            lines.push_back("denied");
            expected = nkDenied;
        } else {
            lines.push_back("kind " + std::to_string(header->Dummy));
        }
        for (const TreeNode* entry = header->firstChild; entry; entry = entry->nextSibling) {
            std::string path = entry->data.Dir + entry->data.Name;
            if (path.starts_with(root))
                path.erase(0, root.size());
            if (entry->Dummy != expected)
                path += " [" + std::to_string(entry->Dummy) + "]";
            lines.push_back("  " + path);
        }
    }
    return lines;
}

}  // namespace zwirnel::test
