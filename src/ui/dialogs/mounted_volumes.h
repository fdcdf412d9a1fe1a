#pragma once

#include "ui/dialogs/drive_list.h"

#include <cstdint>
#include <string>
#include <vector>

// Linux has no drive letters: its drive list is made of the mounted volumes.
namespace zwirnel {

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

}  // namespace zwirnel
