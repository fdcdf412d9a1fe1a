#pragma once

#include <string>
#include <string_view>

namespace zwirnel::platform {

// The text by which two folder paths compare equal when the file system takes them for one
// folder, and a folder lies below another when its key begins with the other's at a
// separator. On Linux that is the path itself: names are bytes and case counts. On Windows
// NTFS ignores case and the \\?\ form names what the plain form names, so the key is the
// plain form in upper case ("\\?\C:\x\" and "c:\X\" give "C:\X\", "\\?\UNC\srv\sh\" gives
// "\\SRV\SH\").
std::string FolderKey(std::string_view folder);

}  // namespace zwirnel::platform
