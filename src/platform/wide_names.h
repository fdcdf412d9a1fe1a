#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

// The exact conversion between the program's paths (WTF-8) and the UTF-16 names of Windows,
// for the Windows-only code above this layer: the shell helpers and the windows hand paths to
// the system and to Qt, and a path converted any other way can name another file.
namespace zwirnel::platform {

std::wstring WideName(std::string_view path);
std::string NarrowName(std::wstring_view name);

}  // namespace zwirnel::platform

#endif
