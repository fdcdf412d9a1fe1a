/*
 * Reads the process's arguments and current folder through the wide Windows calls and hands them
 * on as narrow strings, next to two helpers that judge and rewrite paths. A failed call gives an
 * empty result.
 */
#include "platform/process_environment.h"

#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>

namespace zwirnel::platform {

// The narrow arguments mingw's start-up code made are in the ANSI code page: characters
// outside it are lost there already.
std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> wide(
        ::CommandLineToArgvW(::GetCommandLineW(), &count), &::LocalFree);
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program's own name; a null `wide` from a failed parse gives no
    // arguments.
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(win32::NarrowFromWide(wide.get()[i]));
    return arguments;
}

std::string CurrentFolder()
{
    std::wstring folder(::GetCurrentDirectoryW(0, nullptr), L'\0');
    if (folder.empty())
        return {};
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    // The first call counts the terminator, this one does not: "C:\dir" gives 7, then 6. A length
    // that reaches the buffer's size means the folder's path grew in between.
    if (length == 0 || length >= folder.size())
        return {};
    folder.resize(length);
    return win32::NarrowFromWide(folder);
}

bool IsAbsolutePath(std::string_view path)
{
    std::wstring wide = win32::WideFromNarrow(path);
    std::ranges::replace(wide, L'/', L'\\');
    return win32::IsAbsoluteWide(wide);
}

std::string NativeSeparators(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace zwirnel::platform
