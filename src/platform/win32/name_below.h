#pragma once

#include "platform/file_handle.h"

#include <string_view>

// Names of an open file inside an open folder. The calls go to the folder the handle holds,
// not to whatever its path leads to by then, and never take the place of an entry that has
// the name already: a folder swapped for a junction in between changes nothing of another
// folder.
namespace zwirnel::platform::win32 {

enum class Naming : unsigned char {
    Named,
    Taken,    // an entry has the name already
    OtherVolume,  // the folder lies on another volume than the file
    Refused,  // any other failure
};

// Gives `file` the second name `name` in `folder` (a hard link).
Naming LinkBelow(const FileHandle& file, const FileHandle& folder, std::wstring_view name);

// Moves `file` to the name `name` in `folder`.
Naming RenameBelow(const FileHandle& file, const FileHandle& folder, std::wstring_view name);

// Removes the name `file` has now once its last handle closes: the file itself goes with its
// last name. False when the system refuses (a read-only file, no DELETE access).
bool DeleteName(const FileHandle& file);

}  // namespace zwirnel::platform::win32
