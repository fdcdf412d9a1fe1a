#pragma once

#include "platform/file_handle.h"

#include <cstdint>
#include <optional>
#include <string>

// What the desktop's file commands ask of one entry, by its path.
namespace zwirnel::platform {

struct FileStatus {
    bool folder = false;
    std::int64_t size = 0;
    std::int64_t modifiedMs = 0;  // milliseconds since 1970-01-01 UTC
    std::int64_t accessedMs = 0;
    // Read, write and execute for owner, group and others in the low nine bits, as in
    // "rwxr-xr-x"; the set-user, set-group and sticky bits above them.
    std::uint32_t permissions = 0;
};

// The entry at `path` with links followed; nothing when it cannot be looked at.
std::optional<FileStatus> StatusOf(const std::string& path);

// True when `path` names an entry of any kind, a dangling link included.
bool EntryExists(const std::string& path);

// A handle that stands for the entry itself without reading it, for handing the file to
// another program; unopened when the entry cannot be reached.
FileHandle OpenReference(const std::string& path);

}  // namespace zwirnel::platform
