#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// The mounts of this process as /proc/self/mountinfo lists them, and which of them are
// pseudo file systems that a walk must not enter.
namespace zwirnel::platform::posix {

struct MountEntry {
    std::uint64_t device = 0;  // as stat reports it in st_dev
    std::string mountPoint;    // octal escapes ("\040" for a blank) decoded
    std::string fsType;
};

// Every well-formed line of a mountinfo text; malformed lines are left out.
std::vector<MountEntry> ParseMountInfo(std::string_view text);

// Devices of the entries of a mountinfo text whose file system type is a pseudo one.
std::unordered_set<std::uint64_t> PseudoFileSystemDevicesIn(std::string_view mountInfo);

// The same for the mounts of this process; empty when the table cannot be read.
std::unordered_set<std::uint64_t> ReadPseudoFileSystemDevices();

}  // namespace zwirnel::platform::posix
