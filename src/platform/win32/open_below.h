#pragma once

#include "platform/file_handle.h"

#include <string_view>

namespace zwirnel::platform::win32 {

// Opens the subfolder `name` of the open folder `parent` for listing, without following it
// where it is a link or junction. Win32 opens only by a whole path, which Windows (and Wine
// far more) walks again part by part for every folder of a deep tree; the native NtCreateFile
// opens a name below a handle, as Linux's openat does. Unopened when the folder cannot be
// opened this way, or `parent` is unopened.
FileHandle OpenBelow(const FileHandle& parent, std::string_view name);

}  // namespace zwirnel::platform::win32
