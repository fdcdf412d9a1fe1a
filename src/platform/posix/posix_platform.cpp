#include "platform/posix/posix_platform.h"

#include "platform/posix/entry_facts.h"
#include "platform/posix/long_path.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/rotational.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace zwirnel::platform {

namespace posix {

namespace {

// Links, pipes, sockets and devices need no stat: they are Other whatever it says.
bool TypeIsOther(unsigned char type)
{
    return type == DT_LNK || type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
}

void DescribeEntry(int folder, const char* name, unsigned char type, DirListing::Entry& described)
{
    if (TypeIsOther(type))
        return;
    const std::optional<EntryFacts> facts = FactsAt(folder, name);
    if (!facts)
        return;  // vanished
    if (facts->IsDirectory()) {
        described.type = EntryType::Directory;
        described.identity = facts->identity;
    } else if (facts->IsRegularFile()) {
        described.type = EntryType::RegularFile;
        described.size = facts->size;
        described.identity = facts->identity;
    }
}

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// O_NONBLOCK: a pipe put in the file's place must not hang the scan.
constexpr int kCompareFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// What an open for comparison returned as `fd` comes to: a regular file of `expectedSize`
// bytes, or why not. `look` looks at the file without opening it, for a denied file's times.
OpenResult CheckedForCompare(int fd, std::int64_t expectedSize,
                             const std::function<bool(struct statx&)>& look)
{
    if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE)
            return OpenResult::Unopened(OpenStatus::NoDescriptors);
        if (errno == ENOENT)
            return OpenResult::Unopened(OpenStatus::Vanished);
        OpenResult denied = OpenResult::Unopened(OpenStatus::Denied);
        struct statx info {};
        if (look(info))
            denied.times = TimesOf(info);
        return denied;
    }
    FileHandle handle(fd);
    const std::optional<EntryFacts> facts = FactsOfOpen(fd);
    if (!facts)
        return OpenResult::Unopened(OpenStatus::Denied);
    if (!facts->IsRegularFile() || facts->size != expectedSize)
        return OpenResult::Unopened(OpenStatus::Changed);
    return {.status = OpenStatus::Opened, .handle = std::move(handle), .times = facts->identity.times};
}

// Room for a few hundred entries per call of getdents64.
constexpr std::size_t kListingBuffer = 32 << 10;

// The kernel doubles a process's descriptor table as it fills, and in a process with
// several threads every doubling waits for an RCU grace period, milliseconds each. Growing
// it once to its working size, before the scan starts its threads, saves those waits.
constexpr std::int64_t kReservedDescriptors = 1 << 15;

void ReserveDescriptorTable(std::int64_t limit)
{
    const int anchor = ::open("/", O_PATH | O_CLOEXEC);
    if (anchor < 0)
        return;
    const int last =
        ::fcntl(anchor, F_DUPFD_CLOEXEC, static_cast<int>(std::min(limit, kReservedDescriptors) - 1));
    if (last >= 0)
        ::close(last);
    ::close(anchor);
}

// The idle I/O class: the disk serves this process only when nobody else wants it.
constexpr int kIoprioWhoProcess = 1;
constexpr int kIoprioIdleClass = 3 << 13;

}  // namespace

bool PosixPlatform::DirectoryIdentity(const std::string& path, FileIdentity& identity)
{
    struct statx info {};
    if (StatxLongPath(path, 0, kFactsMask, info) != 0 || !S_ISDIR(info.stx_mode))
        return false;
    identity = FactsOf(info).identity;
    return true;
}

bool PosixPlatform::ListDirectory(const std::string& dir, DirListing& listing)
{
    return ListOpenDirectory(FileHandle(), dir, listing);
}

FileHandle PosixPlatform::OpenDirectory(const FileHandle& parent, std::string_view name,
                                        const std::string& dir)
{
    if (!parent.IsOpen() || name.empty() || name.size() > NAME_MAX)
        return FileHandle(OpenLongPath(dir, kDirectoryFlags));
    char terminated[NAME_MAX + 1];
    name.copy(terminated, name.size());
    terminated[name.size()] = '\0';
    return FileHandle(::openat(static_cast<int>(parent.Get()), terminated, kDirectoryFlags | O_NOFOLLOW));
}

bool PosixPlatform::ListOpenDirectory(const FileHandle& folder, const std::string& dir, DirListing& listing)
{
    listing.Clear();
    const FileHandle byPath = folder.IsOpen() ? FileHandle() : FileHandle(OpenLongPath(dir, kDirectoryFlags));
    const int fd = static_cast<int>(folder.IsOpen() ? folder.Get() : byPath.Get());
    if (fd < 0)
        return false;
    // On the heap, not kept per thread: the memory serves the comparison once the walk ends.
    const auto buffer =
        std::make_unique_for_overwrite<std::uint64_t[]>(kListingBuffer / sizeof(std::uint64_t));
    const auto* bytes = reinterpret_cast<const std::byte*>(buffer.get());
    // A read error ends the listing like its end does: what was read so far stands.
    for (;;) {
        const ssize_t count = ::getdents64(fd, buffer.get(), kListingBuffer);
        if (count < 0)
            listing.MarkCutShort();
        if (count <= 0)
            break;
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(bytes + at);
            DescribeEntry(fd, entry->d_name, entry->d_type, listing.Add(entry->d_name));
            at += entry->d_reclen;
        }
    }
    listing.SortByName();
    return true;
}

std::unordered_set<std::uint64_t> PosixPlatform::PseudoFileSystemDevices()
{
    return ReadPseudoFileSystemDevices();
}

OpenResult PosixPlatform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    return CheckedForCompare(OpenLongPath(path, kCompareFlags), expectedSize, [&](struct statx& info) {
        return StatxLongPath(path, AT_SYMLINK_NOFOLLOW, kFactsMask, info) == 0;
    });
}

OpenResult PosixPlatform::OpenForCompareBelow(const FileHandle& folder, std::string_view below,
                                              std::int64_t expectedSize)
{
    const std::string terminated(below);
    const int at = static_cast<int>(folder.Get());
    return CheckedForCompare(
        ::openat(at, terminated.c_str(), kCompareFlags), expectedSize, [&](struct statx& info) {
            return ::statx(at, terminated.c_str(), AT_SYMLINK_NOFOLLOW, kFactsMask, &info) == 0;
        });
}

std::int64_t PosixPlatform::ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer)
{
    const int fd = static_cast<int>(file.Get());
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count = ::pread(fd, buffer.data() + done, buffer.size() - done,
                                      static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (count == 0)
            break;  // end of file
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

std::int64_t PosixPlatform::ReadCachedAt(const FileHandle& file, std::int64_t offset,
                                         std::span<std::byte> buffer)
{
    const int fd = static_cast<int>(file.Get());
    std::size_t done = 0;
    while (done < buffer.size()) {
        iovec piece{buffer.data() + done, buffer.size() - done};
        const ssize_t count = ::preadv2(
            fd, &piece, 1, static_cast<off_t>(offset + static_cast<std::int64_t>(done)), RWF_NOWAIT);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return -1;  // EAGAIN: not cached; EOPNOTSUPP: the file system cannot tell
        }
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return static_cast<std::int64_t>(done);
}

void PosixPlatform::Prefetch(const FileHandle& file, std::int64_t offset, std::int64_t length)
{
    // Only a hint: where the system cannot follow it, the read itself fetches the bytes.
    ::posix_fadvise(static_cast<int>(file.Get()), static_cast<off_t>(offset), static_cast<off_t>(length),
                    POSIX_FADV_WILLNEED);
}

std::uint64_t PosixPlatform::TickCount()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000 +
           static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000;
}

void PosixPlatform::Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PosixPlatform::RaiseOpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ReserveDescriptorTable(OpenFileLimit());
}

void PosixPlatform::OwnDescriptorTable(std::span<const FileHandle::Native> keep)
{
    if (::unshare(CLONE_FILES) != 0)
        return;
    // The new table starts as a copy of the process's: its copies would keep files, pipes and
    // locks open that the rest of the process has long closed. The standard streams stay, for
    // whatever reports on them, and what the thread is to use.
    unsigned first = 3;
    for (const FileHandle::Native kept : keep) {
        const auto number = static_cast<unsigned>(kept);
        if (number > first)
            ::close_range(first, number - 1, 0);
        first = std::max(first, number + 1);
    }
    ::close_range(first, ~0U, 0);
}

std::int64_t PosixPlatform::OpenFileLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 1024;
    return limit.rlim_cur == RLIM_INFINITY ? std::int64_t{1} << 20
                                           : static_cast<std::int64_t>(limit.rlim_cur);
}

bool PosixPlatform::IsRotational(std::uint64_t device)
{
    return DeviceIsRotational(device, "/sys/dev/block");
}

std::optional<std::uint64_t> PosixPlatform::DiskOffset(const std::string& path)
{
    const FileHandle file(OpenLongPath(path, kCompareFlags));
    if (!file.IsOpen())
        return std::nullopt;
    // Room for the first extent only: where the file starts is all the order needs.
    // The header's extent array has no size, which C++ does not know: the header and the one
    // extent behind it are laid out by hand in a zeroed buffer.
    alignas(fiemap) std::byte buffer[sizeof(fiemap) + sizeof(fiemap_extent)]{};
    auto* query = reinterpret_cast<fiemap*>(buffer);
    query->fm_length = FIEMAP_MAX_OFFSET;
    query->fm_extent_count = 1;
    if (::ioctl(static_cast<int>(file.Get()), FS_IOC_FIEMAP, query) != 0 || query->fm_mapped_extents == 0)
        return std::nullopt;
    fiemap_extent first;
    std::memcpy(&first, buffer + sizeof(fiemap), sizeof first);
    return first.fe_physical;
}

void PosixPlatform::LowerProcessPriority()
{
    // Both settings belong to the calling thread on Linux; threads started later inherit them.
    ::setpriority(PRIO_PROCESS, 0, 19);
    ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, kIoprioIdleClass);
}

}  // namespace posix

Platform& NativePlatform()
{
    static posix::PosixPlatform platform;
    return platform;
}

}  // namespace zwirnel::platform
