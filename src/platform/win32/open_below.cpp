#include "platform/win32/open_below.h"

#include "platform/win32/wide_text.h"

#include <windows.h>
#include <winternl.h>

#include <string>

namespace zwirnel::platform::win32 {

FileHandle OpenBelow(const FileHandle& parent, std::string_view name)
{
    std::wstring wide = WideFromNarrow(name);
    // A name, not a path: one part below the folder, and short enough for a UNICODE_STRING.
    if (!parent.IsOpen() || wide.empty() || wide.size() > 255 || wide.find(L'\\') != std::wstring::npos)
        return {};
    UNICODE_STRING objectName{};
    objectName.Buffer = wide.data();
    objectName.Length = static_cast<USHORT>(wide.size() * sizeof(wchar_t));
    objectName.MaximumLength = objectName.Length;
    OBJECT_ATTRIBUTES attributes{};
    InitializeObjectAttributes(&attributes, &objectName, 0, reinterpret_cast<HANDLE>(parent.Get()), nullptr);
    IO_STATUS_BLOCK status{};
    HANDLE folder = INVALID_HANDLE_VALUE;
    // The options CreateFileW gives a folder opened for listing: synchronous, as a folder, with
    // backup semantics, and a link or junction as itself.
    const NTSTATUS opened =
        ::NtCreateFile(&folder, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes,
                       &status, nullptr, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FILE_OPEN,
                       FILE_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT | FILE_OPEN_FOR_BACKUP_INTENT |
                           FILE_OPEN_REPARSE_POINT,
                       nullptr, 0);
    return opened >= 0 ? FileHandle(reinterpret_cast<FileHandle::Native>(folder)) : FileHandle();
}

}  // namespace zwirnel::platform::win32
