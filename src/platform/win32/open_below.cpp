#include "platform/win32/open_below.h"

#include "platform/win32/wide_text.h"

#include <winternl.h>

#include <string>

namespace zwirnel::platform::win32 {

namespace {

// The longest name a folder entry can have.
constexpr std::size_t kLongestName = 255;

// Opens `name`, one part and no path, below `parent` with NtCreateFile's `access` and
// `options`: synchronous, and a link or junction as itself.
FileHandle OpenNameBelow(const FileHandle& parent, std::wstring name, ACCESS_MASK access, ULONG options)
{
    if (!parent.IsOpen() || name.empty() || name.size() > kLongestName ||
        name.find(L'\\') != std::wstring::npos)
        return {};
    UNICODE_STRING objectName{};
    objectName.Buffer = name.data();
    objectName.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &objectName, 0, reinterpret_cast<HANDLE>(parent.Get()), nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE opened = INVALID_HANDLE_VALUE;
    const NTSTATUS result =
        ::NtCreateFile(&opened, access | SYNCHRONIZE, &attributes, &status, nullptr, 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                       options | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_REPARSE_POINT, nullptr, 0);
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

}  // namespace zwirnel::platform::win32
