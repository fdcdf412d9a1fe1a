#pragma once

#include <string>

// Existence tests on the bytes of a path, of any length.
namespace zwirnel::platform {

// True when the path names an existing entry that is not a folder (on Linux a link counts by
// what it points to only when that is a folder; on Windows a link to a folder is a folder
// itself). When the attributes cannot be read for a reason other than a missing entry or
// folder, the parent folder is searched for the name instead.
bool FilePresent(const std::string& path);

// True when reading the parent folder finds the path's name as an entry that is not a folder.
// A name holding a character that a Windows search takes for a pattern (* ? < > ") finds nothing.
bool FindPlainFile(const std::string& path);

}  // namespace zwirnel::platform
