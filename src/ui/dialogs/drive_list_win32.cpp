#include "ui/dialogs/drive_list.h"

#include "platform/logical_drives.h"

namespace zwirnel {

// The letters in use, as the shell names them.
std::vector<DI> SystemDrives()
{
    std::vector<DI> drives;
    for (platform::LogicalDrive& drive : platform::LogicalDrives())
        drives.push_back({std::move(drive.displayName), std::move(drive.root), drive.type});
    return drives;
}

}  // namespace zwirnel
