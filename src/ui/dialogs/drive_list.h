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

// A mounted volume as the system describes it.
struct MountedVolume {
    std::string mountPoint;
    std::string fsType;
    std::string device;
    std::string label;
    bool removable = false;  // the block device's removable flag
};

std::int32_t DriveTypeOf(const MountedVolume& volume);

// The drive list for the volumes, in byte order of their mount points.
std::vector<DI> DriveList(const std::vector<MountedVolume>& volumes);

// The volumes mounted now, pseudo file systems left out, as a drive list.
std::vector<DI> SystemDrives();

}  // namespace zwirnel
