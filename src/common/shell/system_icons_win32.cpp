#include "common/shell/file_icons.h"
#include "common/shell/system_icons.h"

#include "platform/com_apartment.h"
#include "platform/wide_names.h"

#include <windows.h>

#include <shellapi.h>

#include <QFileIconProvider>
#include <QImage>
#include <QPixmap>

namespace zwirnel {
namespace {

// The shell's small icon for the path; a null icon where the shell has none (a vanished
// path, a drive without media).
QIcon ShellIcon(const std::wstring& path, DWORD attributes, UINT flags)
{
    const platform::ComApartment apartment;
    SHFILEINFOW info{};
    if (::SHGetFileInfoW(path.c_str(), attributes, &info, sizeof info,
                         flags | SHGFI_ICON | SHGFI_SMALLICON) == 0 ||
        info.hIcon == nullptr)
        return {};
    QIcon icon(QPixmap::fromImage(QImage::fromHICON(info.hIcon)));
    ::DestroyIcon(info.hIcon);
    return icon;
}

}  // namespace

QIcon LookUpTypeIcon(const QString& extension)
{
    // By the name alone, as if a plain file had it: the shell reads nothing from disk.
    QIcon icon = ShellIcon(L"x" + extension.toStdWString(), FILE_ATTRIBUTE_NORMAL, SHGFI_USEFILEATTRIBUTES);
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::File) : icon;
}

// The Windows folder's own icon, as the system shows it.
QIcon LookUpFolderIcon()
{
    wchar_t windows[MAX_PATH] = {};
    const UINT length = ::GetWindowsDirectoryW(windows, MAX_PATH);
    QIcon icon = length > 0 && length < MAX_PATH ? ShellIcon(windows, 0, 0) : QIcon();
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::Folder) : icon;
}

// Asked anew each time: a drive's icon changes with what is in it.
QIcon DriveIcon(const std::string& root)
{
    QIcon icon = ShellIcon(platform::WideName(root), 0, 0);
    return icon.isNull() ? QFileIconProvider().icon(QFileIconProvider::Drive) : icon;
}

}  // namespace zwirnel
