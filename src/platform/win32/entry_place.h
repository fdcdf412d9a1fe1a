#pragma once

#include "platform/file_handle.h"

#include <string>

namespace zwirnel::platform::win32 {

// A file's folder, open, and its name there: the commands that change files open the entry
// below this handle and name and delete it there, so that the folder cannot be swapped for
// another one in between.
struct EntryPlace {
    FileHandle folder;
    std::wstring name;
};

// The place of the file at `path`. With `withoutLinks` the folder is opened part by part from
// the volume's root without following any link or junction, and a path that leads through
// one gets no folder; else the path is followed as it stands. An unopened folder when the
// folder cannot be opened or the path names no entry of one.
EntryPlace OpenPlaceOf(const std::string& path, bool withoutLinks);

// The folder `dir` opened by its path as it stands, for naming entries below it.
FileHandle OpenFolderAt(const std::string& dir);

}  // namespace zwirnel::platform::win32
