/*
 * Reads and sets the facts of a disk entry through Windows handles. FactsOf and SetModifiedTime
 * open the entry with just the access they need, and the handle closes itself when they return or
 * throw. Exists works from the path alone.
 */
#include "support/disk_entry.h"

#include "platform/win32/file_facts.h"
#include "platform/win32/wide_path.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace zwirnel::test {
namespace {

// Call it directly after the failed call, before another one replaces the thread's last error.
[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw std::runtime_error(what + " " + path + ": Windows error " + std::to_string(::GetLastError()));
}

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The entry itself, a folder or a link as well, shared with every other user.
Handle Open(const std::string& path, DWORD access)
{
    // Backup semantics are needed to open a folder at all, and the reparse point flag opens a link
    // instead of its target. Failure is INVALID_HANDLE_VALUE, not null, so it is checked before
    // the owner takes the handle.
    const HANDLE handle =
        ::CreateFileW(platform::win32::WidePath(path).c_str(), access,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        Fail("open", path);
    return Handle(handle);
}

}  // namespace

bool Exists(const std::string& path)
{
    return ::GetFileAttributesW(platform::win32::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

EntryFacts FactsOf(const std::string& path)
{
    const Handle entry = Open(path, FILE_READ_ATTRIBUTES);
    const std::optional<platform::win32::HandleFacts> facts = platform::win32::FactsOf(entry.get());
    BY_HANDLE_FILE_INFORMATION info{};
    // The second query is there for the number of links; identity and size come from the first.
    if (!facts || !::GetFileInformationByHandle(entry.get(), &info))
        Fail("read the facts of", path);
    return {.identity = facts->identity, .size = facts->size, .links = info.nNumberOfLinks};
}

void SetModifiedTime(const std::string& path, std::int64_t seconds)
{
    // In 100 ns steps since 1601.
    const auto steps = static_cast<std::uint64_t>((seconds + 11'644'473'600) * 10'000'000);
    // Second 0 of 1970 becomes 116,444,736,000,000,000 steps. FILETIME takes that as two halves,
    // the low 32 bits first.
    const FILETIME time{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
    const Handle entry = Open(path, FILE_WRITE_ATTRIBUTES);
    // The null arguments leave the creation and access times as they are.
    if (!::SetFileTime(entry.get(), nullptr, nullptr, &time))
        Fail("set the modification time of", path);
}

}  // namespace zwirnel::test
