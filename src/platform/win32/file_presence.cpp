#include "platform/file_presence.h"

#include "platform/win32/wide_path.h"

#include <windows.h>

#include <string_view>

namespace zwirnel::platform {

bool FilePresent(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(win32::WidePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // Other failures, such as a sharing violation on a file the system keeps open, do not
    // say the file is missing; a search of its folder may still find it.
    const DWORD error = ::GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && FindPlainFile(path);
}

bool FindPlainFile(const std::string& path)
{
    const std::wstring wide = win32::WidePath(path);
    // A search takes these in the last part as a pattern. No file's name holds them, so such a
    // path names no file, rather than whichever file the pattern happens to match first.
    const std::wstring_view name = std::wstring_view(wide).substr(wide.find_last_of(L'\\') + 1);
    if (name.find_first_of(L"*?<>\"") != std::wstring_view::npos)
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace zwirnel::platform
