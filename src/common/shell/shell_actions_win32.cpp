#include "common/shell/shell_actions.h"

#include "common/shell/windows_shell.h"
#include "platform/file_presence.h"
#include "platform/wide_names.h"

#include <windows.h>

#include <shellapi.h>

namespace zwirnel {
namespace {

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

int ShellOpen(const std::string& target, const std::string& parameters)
{
    const std::wstring wide = platform::WideName(target);
    // Quoted, so that a folder with blanks in its name reaches Explorer as one argument; no
    // Windows name holds a quotation mark.
    if (IsFolder(wide))
        return CurrentWindowsShell().Execute({L"open", L"explorer.exe", L"\"" + wide + L"\"", 0, SW_SHOW});
    return CurrentWindowsShell().Execute({L"open", wide, platform::WideName(parameters), 0, SW_SHOW});
}

void OpenWith(const std::string& path)
{
    // The chooser is handed the file itself, never a command line made of its name.
    WindowsShell& shell = CurrentWindowsShell();
    const std::wstring wide = platform::WideName(path);
    if (!shell.OpenWithDialog(wide))
        shell.Execute({L"openas", wide, {}, 0, SW_SHOW});
}

bool ShowFolderProperties(const std::string& folder)
{
    std::string path = folder;
    // A drive's top keeps its separator: "C:" alone names the drive's current folder.
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    const std::wstring wide = platform::WideName(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    CurrentWindowsShell().Execute({L"properties", wide, {}, SEE_MASK_INVOKEIDLIST, 0});
    return true;
}

bool ShowProperties(const std::string& path)
{
    if (!platform::FilePresent(path))
        return false;
    // The property sheet is the verb of the file's shell item; its outcome is not examined.
    CurrentWindowsShell().Execute({L"properties", platform::WideName(path), {}, SEE_MASK_INVOKEIDLIST, 0});
    return true;
}

}  // namespace zwirnel
