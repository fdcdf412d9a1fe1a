#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths reach Windows in the \\?\ form, which has no MAX_PATH limit and passes names as they
// are: without it Windows drops trailing dots and spaces, so a listed "name." could not be
// opened again.
namespace zwirnel::platform::win32 {

// Whether `path` names its entry without a current folder: it begins with a drive's root
// ("C:\") or a share ("\\server"); only backslashes count.
bool IsAbsoluteWide(std::wstring_view path);

// The UTF-16 path for a call of the system: an absolute path (a drive's "C:\..." or a share's
// "\\server\share\...") in the \\?\ form, a relative one or one with "." or ".." parts first
// made absolute against the current folder; a path in the \\?\ or \\.\ form already stays
// as it is. Forward slashes count as backslashes.
std::wstring WidePath(const std::string& path);

// The absolute path `path` in the plain form the shell takes ("C:\dir\file",
// "\\server\share\file"), where Windows reads that form as the same entry as WidePath's:
// nothing past MAX_PATH, and nothing where it would read another name (one ending in a dot or
// a space).
std::optional<std::wstring> PlainPath(const std::string& path);

}  // namespace zwirnel::platform::win32
