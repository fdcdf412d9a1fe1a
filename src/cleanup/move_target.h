#pragma once

#include <string>
#include <string_view>

// Where the command "In Ordner verschieben..." puts a file, and its list of what it moved.
namespace zwirnel::cleanup {

// The place of the file at the absolute `path` below the target folder: its whole former path,
// relative, with the system's separators: "/data/a/f" becomes "data/a/f"; on Windows "C:\a\f"
// becomes "C\a\f" and "\\server\share\f" "UNC\server\share\f" (the \\?\ forms alike).
std::string MovedPath(std::string_view path);

// The list in the target folder, appended to by every move into it.
inline constexpr std::string_view kMoveListName = "zwirnel-verschoben.lst";

// One line of that list: the old path and the new one, each ended by a NUL byte, which no path
// holds, then a line break: "old\0new\0\n". A path with a line break in it stays one field.
std::string MoveListLine(std::string_view from, std::string_view to);

}  // namespace zwirnel::cleanup
