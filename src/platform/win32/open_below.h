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

// A new file `name` in `folder`, never one that was there: unopened, with `taken` where an entry
// has the name already.
FileHandle CreateFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access, bool& taken);
// The file `name` in `folder`, made when missing; a link as itself.
FileHandle OpenOrMakeFileBelow(const FileHandle& folder, std::wstring_view name, ACCESS_MASK access);
// The subfolder `name` of `parent`, made when missing; a link or junction as itself.
FileHandle OpenOrMakeFolderBelow(const FileHandle& parent, std::wstring_view name);
// The subfolder `name` of `parent` with the right to remove it; a link or junction as itself.
FileHandle OpenFolderToRemoveBelow(const FileHandle& parent, std::wstring_view name);

}  // namespace zwirnel::platform::win32
