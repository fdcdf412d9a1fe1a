#pragma once

#include "platform/file_handle.h"
#include "platform/win32/name_below.h"

#include <optional>
#include <string>
#include <string_view>

// The names the commands give files for a moment in their folder: a hard link before it takes
// a file's place, and the file while it waits aside for its deletion. A run that is cut off
// midway can leave them behind.
namespace zwirnel::platform::win32 {

inline constexpr std::string_view kLinkPrefix = ".zwirnel-link-";
inline constexpr std::string_view kAsidePrefix = ".zwirnel-aside-";

// LinkBelow or RenameBelow.
using GiveName = Naming (*)(const FileHandle& file, const FileHandle& folder, std::wstring_view name);

// Gives `file` a name in `folder` that `prefix`, this process and a count make and no entry
// there has, by `give`; the name, or nothing when the system refuses.
std::optional<std::wstring> GivePrivateName(const FileHandle& file, const FileHandle& folder,
                                            std::string_view prefix, GiveName give);

// Removes the private names left in `folder` by an earlier run where they are only a second
// name of their file; one that is its file's only name stays, and the walk lists it as the
// file it is. Each folder is looked through once in a run.
void SweepLeftoverNames(const FileHandle& folder);

}  // namespace zwirnel::platform::win32
