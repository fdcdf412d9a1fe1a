/*
 * Turns mounted volumes into the entries of the drive list. SystemDrives collects the volumes and
 * drops pseudo file systems, then DriveList names, classifies and sorts the rest.
 */
#include "ui/dialogs/drive_list.h"

#include "common/path_text.h"
#include "platform/file_system_types.h"
#include "platform/platform.h"
#include "platform/removable_device.h"

#include <QFile>
#include <QStorageInfo>

#include <algorithm>

namespace zwirnel {

// The file system's class decides first, and `removable` counts only for local ones: an optical
// disc in a removable drive is kDriveCdRom, a local file system on a USB stick kDriveRemovable.
std::int32_t DriveTypeOf(const MountedVolume& volume)
{
    switch (platform::ClassOfFileSystem(volume.fsType)) {
    case platform::FileSystemClass::Remote:
        return kDriveRemote;
    case platform::FileSystemClass::Optical:
        return kDriveCdRom;
    case platform::FileSystemClass::RamDisk:
        return kDriveRamDisk;
    case platform::FileSystemClass::Local:
    case platform::FileSystemClass::Pseudo:  // left out before the list is made
        break;
    }
    return volume.removable ? kDriveRemovable : kDriveFixed;
}

std::vector<DI> DriveList(const std::vector<MountedVolume>& volumes)
{
    std::vector<DI> drives;
    drives.reserve(volumes.size());
    for (const MountedVolume& volume : volumes) {
        // A volume labelled "Daten" at /mnt/daten is shown as "Daten (/mnt/daten)", one without a
        // label as its mount point alone.
        std::string name =
            volume.label.empty() ? volume.mountPoint : volume.label + " (" + volume.mountPoint + ")";
        drives.push_back(
            {std::move(name), platform::WithTrailingSeparator(volume.mountPoint), DriveTypeOf(volume)});
    }
    // Sorted by the root's bytes and not by the shown name, so labels do not affect the order.
    std::sort(drives.begin(), drives.end(), [](const DI& a, const DI& b) { return a.Root < b.Root; });
    return drives;
}

std::vector<DI> SystemDrives()
{
    platform::Platform& platform = platform::NativePlatform();
    const std::unordered_set<std::uint64_t> pseudoDevices = platform.PseudoFileSystemDevices();
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid())
            continue;
        MountedVolume volume{.mountPoint = QStringToPath(storage.rootPath()),
                             .fsType = storage.fileSystemType().toStdString(),
                             .device = storage.device().toStdString(),
                             .label = storage.name().toStdString(),
                             .removable = false};
        platform::FileIdentity identity;
        // A volume whose identity cannot be read stays in the list.
        if (platform.DirectoryIdentity(volume.mountPoint, identity) &&
            pseudoDevices.contains(identity.device))
            continue;
        // Asked only for volumes that are kept.
        volume.removable = platform::IsRemovableDevice(volume.device);
        volumes.push_back(std::move(volume));
    }
    return DriveList(volumes);
}

}  // namespace zwirnel
