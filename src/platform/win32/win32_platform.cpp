#include "platform/win32/win32_platform.h"

#include "platform/win32/file_facts.h"
#include "platform/win32/folder_listing.h"
#include "platform/win32/open_below.h"
#include "platform/win32/recycle_bin.h"
#include "platform/win32/wide_path.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace zwirnel::platform {

namespace win32 {

namespace {

// Others may go on reading, writing, renaming and deleting the file while it is open here.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE Native(const FileHandle& file)
{
    return reinterpret_cast<HANDLE>(file.Get());
}

// Opens a folder for listing; a link or junction is followed only when `follow` says so.
FileHandle OpenFolder(const std::string& dir, bool follow)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return FileHandle(reinterpret_cast<FileHandle::Native>(
        ::CreateFileW(WidePath(dir).c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                      kShareAll, nullptr, OPEN_EXISTING, flags, nullptr)));
}

// Why a file could not be opened for comparison, with the error of CreateFileW still set.
OpenResult NotOpened(const std::wstring& path)
{
    const DWORD error = ::GetLastError();
    if (error == ERROR_TOO_MANY_OPEN_FILES || error == ERROR_NO_SYSTEM_RESOURCES)
        return OpenResult::Unopened(OpenStatus::NoDescriptors);
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return OpenResult::Unopened(OpenStatus::Vanished);
    // Locked or forbidden files can still be looked at in their folder; a folder in the file's
    // place (which CreateFileW refuses as access denied) is a change, not a lock.
    WIN32_FILE_ATTRIBUTE_DATA seen{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &seen))
        return OpenResult::Unopened(OpenStatus::Denied);
    if (!IsPlainFile(seen.dwFileAttributes))
        return OpenResult::Unopened(OpenStatus::Changed);
    OpenResult denied = OpenResult::Unopened(OpenStatus::Denied);
    denied.times.modifiedNs = NsSince1970(static_cast<std::int64_t>(
        (std::uint64_t{seen.ftLastWriteTime.dwHighDateTime} << 32) | seen.ftLastWriteTime.dwLowDateTime));
    denied.times.known = FileTimes::kModified;
    return denied;
}

// No limit like the descriptor table's: a process may hold millions of handles. The budget
// still keeps the number of files open at once, and the kernel memory they hold, bounded.
constexpr std::int64_t kOpenFileBudget = 16384;

}  // namespace

Win32Platform::Win32Platform() : Win32Platform(VolumeHasRecycleBin) {}

Win32Platform::Win32Platform(RecycleBinQuery hasRecycleBin) : hasRecycleBin_(std::move(hasRecycleBin)) {}

bool Win32Platform::DirectoryIdentity(const std::string& path, FileIdentity& identity)
{
    const FileHandle folder = OpenFolder(path, true);
    const std::optional<HandleFacts> facts = folder.IsOpen() ? FactsOf(Native(folder)) : std::nullopt;
    if (!facts || (facts->attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    identity = facts->identity;
    return true;
}

bool Win32Platform::ListDirectory(const std::string& dir, DirListing& listing)
{
    return ListOpenDirectory(FileHandle(), dir, listing);
}

// Only a root is followed where it is a link or junction, a subfolder never.
FileHandle Win32Platform::OpenDirectory(const FileHandle& parent, std::string_view name,
                                        const std::string& dir)
{
    if (name.empty())
        return OpenFolder(dir, true);
    FileHandle below = OpenBelow(parent, name);
    return below.IsOpen() ? std::move(below) : OpenFolder(dir, false);
}

bool Win32Platform::ListOpenDirectory(const FileHandle& folder, const std::string& dir, DirListing& listing)
{
    listing.Clear();
    const FileHandle byPath = folder.IsOpen() ? FileHandle() : OpenFolder(dir, true);
    const HANDLE handle = Native(folder.IsOpen() ? folder : byPath);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // A subfolder opened without following turned out to be a link or junction: not entered.
    const std::optional<HandleFacts> facts = FactsOf(handle);
    if (!facts || (facts->attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
        (facts->attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return false;
    return ListFolder(handle, facts->identity.device, listing);
}

// Windows mounts no file systems of the kernel's own among the user's files.
std::unordered_set<std::uint64_t> Win32Platform::PseudoFileSystemDevices()
{
    return {};
}

OpenResult Win32Platform::OpenForCompare(const std::string& path, std::int64_t expectedSize)
{
    const std::wstring wide = WidePath(path);
    FileHandle file(reinterpret_cast<FileHandle::Native>(
        ::CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr)));
    if (!file.IsOpen())
        return NotOpened(wide);
    const std::optional<HandleFacts> facts = FactsOf(Native(file));
    if (!facts)
        return OpenResult::Unopened(OpenStatus::Denied);
    if (!IsPlainFile(facts->attributes) || facts->size != expectedSize)
        return OpenResult::Unopened(OpenStatus::Changed);
    return {.status = OpenStatus::Opened, .handle = std::move(file), .times = facts->identity.times};
}

// Explicit offsets on a synchronous handle: the reads of several threads cannot move one
// another's position.
std::int64_t Win32Platform::ReadAt(const FileHandle& file, std::int64_t offset, std::span<std::byte> buffer)
{
    if (!file.IsOpen() || offset < 0)
        return -1;
    constexpr std::size_t kLargestRead = 1 << 30;
    std::size_t done = 0;
    while (done < buffer.size()) {
        const auto at = static_cast<std::uint64_t>(offset) + done;
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(at);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD count = 0;
        const auto wanted = static_cast<DWORD>(std::min(buffer.size() - done, kLargestRead));
        if (!::ReadFile(Native(file), buffer.data() + done, wanted, &count, &position)) {
            if (::GetLastError() == ERROR_HANDLE_EOF)
                break;
            return -1;
        }
        if (count == 0)
            break;  // end of file
        done += count;
    }
    return static_cast<std::int64_t>(done);
}

std::uint64_t Win32Platform::TickCount()
{
    return ::GetTickCount64();
}

void Win32Platform::Sleep(std::uint32_t milliseconds)
{
    ::Sleep(milliseconds);
}

// Handles need no raising and no reserved table: there is nothing to do.
void Win32Platform::RaiseOpenFileLimit() {}

std::int64_t Win32Platform::OpenFileLimit()
{
    return kOpenFileBudget;
}

void Win32Platform::LowerProcessPriority()
{
    // For the whole process and every thread it starts later; background mode lowers the
    // priority of its disk and memory use as well.
    ::SetPriorityClass(::GetCurrentProcess(), IDLE_PRIORITY_CLASS);
    ::SetPriorityClass(::GetCurrentProcess(), PROCESS_MODE_BACKGROUND_BEGIN);
}

}  // namespace win32

Platform& NativePlatform()
{
    static win32::Win32Platform platform;
    return platform;
}

}  // namespace zwirnel::platform
