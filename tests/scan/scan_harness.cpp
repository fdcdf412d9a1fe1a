/*
 * Puts a thin layer over the native platform that lets tests plan failures, identities, short
 * reads, cache misses and a clock, and counts what the scan asks for. Files opened through
 * OpenForCompare are remembered in openPaths_ under their descriptor, and a later read finds its
 * path and opening thread there; mutex_ guards that table. The tables for failures, aliases and
 * devices are read without the lock, so they must be filled before any scanning thread starts. At
 * the end a scan is run and its result tree written out as plain lines that a test can compare.
 */
#include "scan_harness.h"

#include "support/listed_entry.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#endif

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace zwirnel::test {

namespace {

// Belongs to the thread and not to one FakePlatform: once set, it is not reset here and also marks
// files the same thread opens through another instance.
thread_local bool hasOwnTable = false;

// What an open descriptor stands for, nothing when it is closed. POSIX gives a closed
// descriptor's number to the next file only; Windows gives a closed handle's value to any new
// object, a folder, thread or event as well, so there the file's volume and number tell them
// apart.
std::optional<std::uint64_t> ObjectBehind(std::intptr_t descriptor)
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(reinterpret_cast<HANDLE>(descriptor), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    // The shift binds tighter than the | here and the ^ below: index 5 on volume 0xA becomes
    // 0xA00000005.
    const std::uint64_t index = std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
    return index ^ std::uint64_t{info.dwVolumeSerialNumber} << 32;
#else
    if (fcntl(static_cast<int>(descriptor), F_GETFD) == -1)
        return std::nullopt;
    // The same value for every open descriptor, so on POSIX the comparison in OpenCount only tells
    // open from closed.
    return 0;
#endif
}

}  // namespace

bool FakePlatform::DirectoryIdentity(const std::string& path, platform::FileIdentity& identity)
{
    return platform::NativePlatform().DirectoryIdentity(path, identity);
}

bool FakePlatform::ListDirectory(const std::string& dir, platform::DirListing& listing)
{
    // Passes an empty handle, as no folder is open, and takes this route so that both ways of
    // listing apply the same disguises.
    return ListOpenDirectory(platform::FileHandle(), dir, listing);
}

void FakePlatform::Disguise(const std::string& path, platform::FileIdentity& identity)
{
    const auto alias = folderAliases.find(path);
    // The alias comes first because it overwrites the whole identity; a device set before it would
    // be lost. The identity is that of the real folder, so aliases are not followed in a chain.
    if (alias != folderAliases.end())
        DirectoryIdentity(alias->second, identity);
    const auto device = fileDevices.find(path);
    if (device != fileDevices.end())
        identity.device = device->second;
}

platform::FileHandle FakePlatform::OpenDirectory(const platform::FileHandle& parent, std::string_view name,
                                                 const std::string& dir)
{
    return platform::NativePlatform().OpenDirectory(parent, name, dir);
}

bool FakePlatform::ListOpenDirectory(const platform::FileHandle& folder, const std::string& dir,
                                     platform::DirListing& listing)
{
    if (!platform::NativePlatform().ListOpenDirectory(folder, dir, listing))
        return false;
    // Folder and name are joined as they are, so dir must end in a separator: "/data/" and "a"
    // look up "/data/a".
    for (platform::DirListing::Entry& entry : listing.Entries())
        Disguise(dir + std::string(listing.Name(entry)), entry.identity);
    return true;
}

platform::OpenResult FakePlatform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    // A planned failure is answered before the limit is looked at; nothing is opened or recorded
    // for it.
    const auto failure = openFailures.find(path);
    if (failure != openFailures.end()) {
        // As the system reports it: a denied file can still be looked at.
        const bool seen = failure->second == platform::OpenStatus::Denied;
        return {failure->second,
                {},
                seen ? ListedEntry(platform::NativePlatform(), path).identity.times : platform::FileTimes{}};
    }
    // Held over counting, opening and recording. Otherwise two threads could both count 3 open
    // files under a limit of 4 and end up with 5. A negative limit means none, and 0 refuses every
    // open.
    const std::lock_guard lock(mutex_);
    if (descriptorLimit >= 0 && OpenCount() >= descriptorLimit)
        return {platform::OpenStatus::NoDescriptors, {}, {}};
    platform::OpenResult result = platform::NativePlatform().OpenForCompare(path, expectedSize);
    if (result.handle.IsOpen()) {
        // The system hands out closed descriptor numbers again, so an existing entry is
        // overwritten completely, owner included; a read would otherwise be credited to the
        // earlier file.
        OpenFile& open = openPaths_[result.handle.Get()];
        open = {path, ObjectBehind(result.handle.Get()), std::nullopt};
        if (hasOwnTable) {
            open.ownTableOf = std::this_thread::get_id();
            ownTableOpenSizes.push_back(expectedSize);
        }
    }
    return result;
}

platform::OpenResult FakePlatform::OpenForCompareBelow(const platform::FileHandle& folder,
                                                       std::string_view below, std::int64_t expectedSize)
{
    // Files opened this way are not entered in openPaths_, so descriptorLimit neither stops nor
    // counts them, and openFailures is not consulted.
    ++opensBelow;
    return platform::NativePlatform().OpenForCompareBelow(folder, below, expectedSize);
}

void FakePlatform::OwnDescriptorTable(std::span<const platform::FileHandle::Native> keep)
{
    // No descriptor table is really separated; the thread is only marked, so that its later opens
    // record it as their owner.
    hasOwnTable = true;
    const std::lock_guard lock(mutex_);
    ownTablesKept.emplace_back(keep.begin(), keep.end());
}

// Takes no lock although it removes entries, so while other threads are opening or reading the
// caller must hold mutex_, as OpenForCompare does.
int FakePlatform::OpenCount()
{
    // A descriptor handed out before counts while it still stands for what it was opened as;
    // the others are forgotten, so that the look at each stays cheap (a call to the Wine
    // server on Windows).
    std::erase_if(openPaths_,
                  [](const auto& open) { return ObjectBehind(open.first) != open.second.object; });
    return static_cast<int>(openPaths_.size());
}

std::int64_t FakePlatform::ReadAt(const platform::FileHandle& file, std::int64_t offset,
                                  std::span<std::byte> buffer)
{
    ++reads;
    // Sleeps without holding mutex_, so that delayed reads of several threads can overlap.
    if (readDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(readDelayMs.load()));
    // Offering one byte less makes the read come back short: a 4096-byte request yields at most
    // 4095. ShortRead is asked first because it also counts crossed reads, and the check for empty
    // keeps size() - 1 from wrapping.
    if (ShortRead(file) && !buffer.empty())
        buffer = buffer.first(buffer.size() - 1);
    return platform::NativePlatform().ReadAt(file, offset, buffer);
}

bool FakePlatform::ShortRead(const platform::FileHandle& file)
{
    const std::lock_guard lock(mutex_);
    const auto path = openPaths_.find(file.Get());
    if (path == openPaths_.end())
        return false;
    // A descriptor from a thread's own table means nothing in another thread, so a read from
    // elsewhere is counted as crossed. Files opened without such a table have no owner and are not
    // checked.
    if (path->second.ownTableOf && *path->second.ownTableOf != std::this_thread::get_id())
        ++crossedReads;
    return shortReads.contains(path->second.path);
}

std::int64_t FakePlatform::ReadCachedAt(const platform::FileHandle& file, std::int64_t offset,
                                        std::span<std::byte> buffer)
{
    {
        // The block releases the lock before ReadAt, which locks mutex_ again in ShortRead. With
        // cachedReadMisses at 2, two calls return -1 and the third reads.
        const std::lock_guard lock(mutex_);
        if (cachedReadMisses > 0) {
            --cachedReadMisses;
            return -1;
        }
    }
    return ReadAt(file, offset, buffer);
}

std::uint64_t FakePlatform::TickCount()
{
    ++tickReads;
    // Time moves only when it is read, and before the value is returned: from 0 with a step of 5,
    // the calls give 5, then 10.
    now += msPerTickRead;
    return now;
}

std::vector<std::string> ScanRun::Run(std::vector<std::string> roots, const std::string& base)
{
    scan.FRoots = std::move(roots);
    end = scan.Scan();
    return Shape(tree, base);
}

// Writes one line per header and an indented one per entry, in tree order. With root "/t/", a set
// of size 10 holding "/t/a/x" gives "set 10" and "  a/x".
std::vector<std::string> Shape(const ResultTree& tree, const std::string& root)
{
    std::vector<std::string> lines;
    for (const TreeNode* header = tree.GetFirst(); header; header = header->NextSibling()) {
        // Each header sets the kind its entries should have; under a header of another kind they
        // are still measured against nkDuplicate.
        std::uint8_t expected = nkDuplicate;
        if (header->Dummy == nkDupGroup) {
            lines.push_back("set " + std::to_string(header->data.Size));
        } else if (header->Dummy == nkDeniedGroup) {
            lines.push_back("denied");
            expected = nkDenied;
        } else if (header->Dummy == nkUniqueFolder) {
            std::string dir = header->data.Dir.Text();
            if (dir.starts_with(root))
                dir.erase(0, root.size());
            std::replace(dir.begin(), dir.end(), platform::kPathSeparator, '/');
            lines.push_back("folder " + dir + " " + std::to_string(header->data.Size));
            expected = nkUnique;
        } else {
            lines.push_back("kind " + std::to_string(header->Dummy));
        }
        for (const TreeNode* entry = header->FirstChild(); entry; entry = entry->NextSibling()) {
            std::string path = entry->data.Dir + entry->data.Name;
            // Only paths below the root are shortened and brought to "/"; others keep their full
            // native form.
            if (path.starts_with(root)) {
                path.erase(0, root.size());
                std::replace(path.begin(), path.end(), platform::kPathSeparator, '/');
            }
            // An entry of the wrong kind shows its number in brackets, so a mismatch fails the
            // comparison of lines instead of passing unseen.
            if (entry->Dummy != expected)
                path += " [" + std::to_string(entry->Dummy) + "]";
            lines.push_back("  " + path);
        }
    }
    return lines;
}

}  // namespace zwirnel::test
