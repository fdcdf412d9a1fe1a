#pragma once

#include "platform/platform.h"

#include <windows.h>

#include <cstdint>

namespace zwirnel::platform::win32 {

// Every entry of the open folder `folder` on the volume `device`, in byte order of the UTF-8
// names, each with its type, size and identity from the listing itself, so that no entry has
// to be opened. Reparse points (links, junctions, mount points) are Other; files and folders
// whose data is not on this machine (cloud placeholders, offline files) are left out.
// False when nothing could be read.
bool ListFolder(HANDLE folder, std::uint64_t device, DirListing& listing);

}  // namespace zwirnel::platform::win32
