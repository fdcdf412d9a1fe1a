#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zwirnel {

// One entry of the search dialog's drive list.
struct DI {
    std::string DisplayName;
    std::string Root;  // ends in the separator
    std::int32_t DriveType;
};

// Drive types numbered as Windows numbers them.
inline constexpr std::int32_t kDriveRemovable = 2, kDriveFixed = 3, kDriveRemote = 4, kDriveCdRom = 5,
                              kDriveRamDisk = 6;

// The drives present now: on Windows the letters in use, on Linux the mounted volumes.
std::vector<DI> SystemDrives();

}  // namespace zwirnel
