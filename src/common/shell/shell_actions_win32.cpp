#include "common/shell/shell_actions.h"

#include "platform/file_presence.h"
#include "platform/wide_names.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

namespace zwirnel {
namespace {

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The shell's own answer: above 32 when it started the action, else its error number.
int Execute(const wchar_t* verb, const std::wstring& file, const std::wstring& parameters,
            ULONG mask = 0)
{
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = mask | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = verb;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOW;
    ::ShellExecuteExW(&info);
    return static_cast<int>(reinterpret_cast<INT_PTR>(info.hInstApp));
}

}  // namespace

int ShellOpen(const std::string& target, const std::string& parameters)
{
    const std::wstring wide = platform::WideName(target);
    // Quoted, so that a folder with blanks in its name reaches Explorer as one argument.
    if (IsFolder(wide))
        return Execute(L"open", L"explorer.exe", L"\"" + wide + L"\"");
    return Execute(L"open", wide, platform::WideName(parameters));
}

void OpenWith(const std::string& path)
{
    // The system's chooser gets the file itself: no command line is made of its name.
    const std::wstring wide = platform::WideName(path);
    OPENASINFO info{};
    info.pcszFile = wide.c_str();
    info.oaifInFlags = OAIF_ALLOW_REGISTRATION | OAIF_EXEC;
    if (FAILED(::SHOpenWithDialog(nullptr, &info)))
        Execute(L"openas", wide, {});
}

bool ShowProperties(const std::string& path)
{
    if (!platform::FilePresent(path))
        return false;
    Execute(L"properties", platform::WideName(path), {}, SEE_MASK_INVOKEIDLIST);
    return true;
}

}  // namespace zwirnel
