#pragma once

#include <string>

// Paths reach Windows in the \\?\ form, which has no MAX_PATH limit and passes names as they
// are: without it Windows drops trailing dots and spaces, so a listed "name." could not be
// opened again.
namespace zwirnel::platform::win32 {

// The UTF-16 path for a call of the system: an absolute path (a drive's "C:\..." or a share's
// "\\server\share\...") in the \\?\ form, a relative one or one with "." or ".." parts first
// made absolute against the current folder; a path in the \\?\ or \\.\ form already stays
// as it is. Forward slashes count as backslashes.
std::wstring WidePath(const std::string& path);

}  // namespace zwirnel::platform::win32
