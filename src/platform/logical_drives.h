#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The drive letters in use on Windows. Linux has no letters; its search dialog lists the
// mounted volumes instead, so only the Windows layer provides this.
namespace zwirnel::platform {

struct LogicalDrive {
    std::string displayName;  // as the shell shows it, typically the label and the letter
    std::string root;         // the letter, a colon and a backslash: "C:\"
    std::int32_t type = 0;    // numbered as Windows numbers it: 2 removable, 3 fixed, 4 remote,
                              // 5 CD-ROM, 6 RAM disk
};

// One entry for each letter from A to Z whose root has a known drive type, in letter order.
// Drives without media (an empty card reader) are listed as well.
std::vector<LogicalDrive> LogicalDrives();

}  // namespace zwirnel::platform
