#pragma once

#include "platform/file_handle.h"

namespace zwirnel::platform::win32 {

// True when the two open files have one owner and the same access rights: owner SIDs that
// are equal and DACLs that are equal byte for byte, or both without one. False when either
// cannot be read (the handles need READ_CONTROL). A hard link in place of a copy gives its
// path the rights of the kept file, so a copy with other rights is not replaced.
bool SameOwnerAndRights(const FileHandle& one, const FileHandle& other);

}  // namespace zwirnel::platform::win32
