/*
 * Lists the drives from A to Z that have a root, in letter order, each with a name to show, its
 * root path and the type number GetDriveTypeW gives. The shell is asked for a name only once a
 * drive has passed the type check.
 */
#include "platform/logical_drives.h"

#include "platform/com_apartment.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace zwirnel::platform {
namespace {

// The shell's name of a drive; where it has none, the root itself, so that no row stays blank.
std::string DisplayNameOf(const std::wstring& root)
{
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(root.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) == 0)
        return win32::NarrowFromWide(root);
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    const std::size_t length = ::wcsnlen(info.szDisplayName, std::size(info.szDisplayName));
    if (length == 0)
        return win32::NarrowFromWide(root);
    return win32::NarrowFromWide(std::wstring_view(info.szDisplayName, length));
}

}  // namespace

std::vector<LogicalDrive> LogicalDrives()
{
    // Declared before the loop so that it outlasts every SHGetFileInfoW call, which needs COM
    // initialised on the thread.
    const ComApartment apartment;
    std::vector<LogicalDrive> drives;
    for (wchar_t letter = L'A'; letter <= L'Z'; ++letter) {
        const std::wstring root{letter, L':', L'\\'};
        const UINT type = ::GetDriveTypeW(root.c_str());
        if (type == DRIVE_UNKNOWN || type == DRIVE_NO_ROOT_DIR)
            continue;
        drives.push_back({DisplayNameOf(root), win32::NarrowFromWide(root), static_cast<std::int32_t>(type)});
    }
    return drives;
}

}  // namespace zwirnel::platform
