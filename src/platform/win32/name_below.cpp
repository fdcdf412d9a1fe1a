#include "platform/win32/name_below.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace zwirnel::platform::win32 {

namespace {

// STATUS_OBJECT_NAME_COLLISION and STATUS_NOT_SAME_DEVICE, whose header clashes with windows.h.
constexpr NTSTATUS kNameTaken = static_cast<NTSTATUS>(0xC0000035);
constexpr NTSTATUS kOtherVolume = static_cast<NTSTATUS>(0xC00000D4);

HANDLE Native(const FileHandle& file)
{
    return reinterpret_cast<HANDLE>(file.Get());
}

// FILE_LINK_INFORMATION and FILE_RENAME_INFORMATION have one layout: a name relative to
// RootDirectory, and whether to replace. Win32's SetFileInformationByHandle would first make
// the name a full path against the current folder (Wine does), so the native call is made.
Naming NameBelow(const FileHandle& file, const FileHandle& folder, std::wstring_view name,
                 FILE_INFORMATION_CLASS kind)
{
    static_assert(sizeof(FILE_LINK_INFORMATION) == sizeof(FILE_RENAME_INFORMATION));
    if (!file.IsOpen() || !folder.IsOpen() || name.empty() || name.find(L'\\') != std::wstring_view::npos)
        return Naming::Refused;
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    // Never shorter than the structure itself, which a name of one letter would leave it.
    std::vector<std::byte> buffer(
        std::max(sizeof(FILE_LINK_INFORMATION), offsetof(FILE_LINK_INFORMATION, FileName) + nameBytes));
    auto& info = *reinterpret_cast<FILE_LINK_INFORMATION*>(buffer.data());
    info.ReplaceIfExists = FALSE;
    info.RootDirectory = Native(folder);
    info.FileNameLength = static_cast<ULONG>(nameBytes);
    std::memcpy(info.FileName, name.data(), nameBytes);
    IO_STATUS_BLOCK status{};
    const NTSTATUS result =
        ::NtSetInformationFile(Native(file), &status, buffer.data(), static_cast<ULONG>(buffer.size()), kind);
    if (result >= 0)
        return Naming::Named;
    if (result == kOtherVolume)
        return Naming::OtherVolume;
    return result == kNameTaken ? Naming::Taken : Naming::Refused;
}

}  // namespace

Naming LinkBelow(const FileHandle& file, const FileHandle& folder, std::wstring_view name)
{
    return NameBelow(file, folder, name, FileLinkInformation);
}

Naming RenameBelow(const FileHandle& file, const FileHandle& folder, std::wstring_view name)
{
    return NameBelow(file, folder, name, FileRenameInformation);
}

bool DeleteName(const FileHandle& file)
{
    FILE_DISPOSITION_INFO disposition{.DeleteFile = TRUE};
    return file.IsOpen() &&
           ::SetFileInformationByHandle(Native(file), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace zwirnel::platform::win32
