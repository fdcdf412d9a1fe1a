#pragma once

#include <cstdint>
#include <string_view>

namespace zwirnel::platform {

// What a file system type stands for, the same for the drive list, the drive icons and the
// walk.
enum class FileSystemClass : std::uint8_t {
    Local,    // a disk of this machine: fixed, or removable by its device
    Remote,   // a share on another machine
    Optical,  // CD, DVD, Blu-ray
    RamDisk,  // memory that is gone at shutdown
    Pseudo,   // the kernel's own, without files of the user's; a walk does not enter it
};

// The class of a file system type as the system names it ("ext4", "nfs4", "proc"); Local
// for every type not known to be anything else.
FileSystemClass ClassOfFileSystem(std::string_view type);

}  // namespace zwirnel::platform
