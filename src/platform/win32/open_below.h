#pragma once

#include "platform/file_handle.h"

#include <windows.h>

#include <string_view>

namespace zwirnel::platform::win32 {

// Opens the subfolder `name` of the open folder `parent` for listing, without following it
// where it is a link or junction. Win32 opens only by a whole path, which Windows (and Wine
// far more) walks again part by part for every folder of a deep tree; the native NtCreateFile
// opens a name below a handle, as Linux's openat does. Unopened when the folder cannot be
// opened this way, or `parent` is unopened.
FileHandle OpenBelow(const FileHandle& parent, std::string_view name);
FileHandle OpenFolderBelow(const FileHandle& parent, std::wstring_view name);

// Opens the entry `name` of the open folder `folder` with `access`, shared with every other
// user: a link or junction as itself, a folder not at all. Whatever happens to the folder's
// path meanwhile, the entry is looked up in the folder that is open. Unopened when it cannot
// be opened.
FileHandle OpenFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access);

}  // namespace zwirnel::platform::win32
