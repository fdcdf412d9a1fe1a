/*
 * Collects the valid mounted volumes from Qt, leaves out those on pseudo file system devices, and
 * has DriveList turn the rest into sorted entries.
 */
#include "ui/dialogs/drive_list.h"

#include "common/path_text.h"
#include "platform/platform.h"
#include "platform/removable_device.h"
#include "ui/dialogs/mounted_volumes.h"

#include <QStorageInfo>

#include <unordered_set>

namespace zwirnel {

// The volumes mounted now, pseudo file systems left out.
std::vector<DI> SystemDrives()
{
    platform::Platform& platform = platform::NativePlatform();
    // Fetched once before the loop, as every volume is compared with the same set.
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
        // Compares device numbers, not type names; if the folder's identity cannot be read, the
        // volume is kept.
        if (platform.DirectoryIdentity(volume.mountPoint, identity) &&
            pseudoDevices.contains(identity.device))
            continue;
        // Has to be set before the volume is moved into the list, where DriveTypeOf later reads
        // it.
        volume.removable = platform::IsRemovableDevice(volume.device);
        volumes.push_back(std::move(volume));
    }
    return DriveList(volumes);
}

}  // namespace zwirnel
