#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

// What tests read and change of an entry on disk besides its content, by its path; one body
// for POSIX, one for Windows. A failure throws std::runtime_error naming the path.
namespace zwirnel::test {

// True when the path names an entry of any kind; a link is not followed.
bool Exists(const std::string& path);

struct EntryFacts {
    platform::FileIdentity identity;  // device, file number and time, as a scan records them
    std::int64_t size = 0;
    std::uint64_t links = 0;  // the file's names
};

// The facts of the entry itself; a link is not followed.
EntryFacts FactsOf(const std::string& path);

// Sets the entry's modification time to `seconds` after 1970 (UTC); its access time stays.
void SetModifiedTime(const std::string& path, std::int64_t seconds);

}  // namespace zwirnel::test
