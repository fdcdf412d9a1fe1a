/*
 * Opens or makes entries of a folder by a single name relative to the folder's open handle, so the
 * folder's path plays no part in the lookup. Each public function picks the access, options and
 * disposition, and OpenNameBelow makes the one NtCreateFile call they share. Folder variants ask
 * for FILE_DIRECTORY_FILE and file variants for FILE_NON_DIRECTORY_FILE, so an entry of the other
 * kind fails to open. Failure comes back as an unopened FileHandle; only CreateFileBelow also
 * tells one cause, a name already taken.
 */
#include "platform/win32/open_below.h"

#include "platform/win32/wide_text.h"

#include <winternl.h>

#include <string>

namespace zwirnel::platform::win32 {

namespace {

// The longest name a folder entry can have.
constexpr std::size_t kLongestName = 255;

// Opens `name`, one part and no path, below `parent` with NtCreateFile's `access`, `options`
// and `disposition`: synchronous, and a link or junction as itself. `status`, where given,
// takes NtCreateFile's answer.
FileHandle OpenNameBelow(const FileHandle& parent, std::wstring name, ACCESS_MASK access, ULONG options,
                         ULONG disposition = FILE_OPEN, NTSTATUS* status = nullptr)
{
    // A backslash would let the name reach deeper than one folder. The length limit also keeps the
    // USHORT byte counts below from overflowing: 255 units are 510 bytes. This return leaves
    // `status` unwritten, so a caller that reads it must set it beforehand.
    if (!parent.IsOpen() || name.empty() || name.size() > kLongestName ||
        name.find(L'\\') != std::wstring::npos)
        return {};
    UNICODE_STRING objectName{};
    objectName.Buffer = name.data();
    // Counted in bytes and without a terminator: "abc" gives 6.
    objectName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &objectName, 0, reinterpret_cast<HANDLE>(parent.Get()), nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE opened = INVALID_HANDLE_VALUE;
    // FILE_SYNCHRONOUS_IO_NONALERT requires SYNCHRONIZE in the access, so it is added here for
    // every caller.
    const NTSTATUS result =
        ::NtCreateFile(&opened, access | SYNCHRONIZE, &attributes, &io, nullptr, FILE_ATTRIBUTE_NORMAL,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, disposition,
                       options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
    if (status != nullptr)
        *status = result;
    return result >= 0 ? FileHandle(reinterpret_cast<FileHandle::Native>(opened)) : FileHandle();
}

}  // namespace

// The options CreateFileW gives a folder opened for listing: as a folder, with backup
// semantics.
FileHandle OpenFolderBelow(const FileHandle& parent, std::wstring_view name)
{
    return OpenNameBelow(parent, std::wstring(name), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                         FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT);
}

FileHandle OpenBelow(const FileHandle& parent, std::string_view name)
{
    return OpenFolderBelow(parent, WideFromNarrow(name));
}

FileHandle OpenFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access)
{
    return OpenNameBelow(folder, std::wstring(name), access, FILE_NON_DIRECTORY_FILE);
}

FileHandle CreateFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access, bool& taken)
{
    // Stays 0 when OpenNameBelow turns the name away before the system call, which leaves `taken`
    // false.
    NTSTATUS status = 0;
    FileHandle file = OpenNameBelow(folder, std::wstring(name), access, FILE_NON_DIRECTORY_FILE, FILE_CREATE, &status);
    // STATUS_OBJECT_NAME_COLLISION, whose header clashes with windows.h.
    taken = status == static_cast<NTSTATUS>(0xC0000035);
    return file;
}

FileHandle OpenOrMakeFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access)
{
    return OpenNameBelow(folder, std::wstring(name), access, FILE_NON_DIRECTORY_FILE, FILE_OPEN_IF);
}

FileHandle OpenOrMakeFolderBelow(const FileHandle& parent, std::wstring_view name)
{
    return OpenNameBelow(parent, std::wstring(name), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_TRAVERSE,
                         FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT, FILE_OPEN_IF);
}

FileHandle OpenFolderToRemoveBelow(const FileHandle& parent, std::wstring_view name)
{
    // DELETE without FILE_LIST_DIRECTORY: this handle serves for removal, not for listing the
    // folder.
    return OpenNameBelow(parent, std::wstring(name), DELETE | FILE_READ_ATTRIBUTES,
                         FILE_DIRECTORY_FILE | FILE_OPEN_FOR_BACKUP_INTENT);
}

}  // namespace zwirnel::platform::win32
