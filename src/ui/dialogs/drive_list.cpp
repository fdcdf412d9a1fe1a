#include "ui/dialogs/drive_list.h"

#include "platform/platform.h"

#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zwirnel {

namespace {

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> candidates)
{
    return std::find(candidates.begin(), candidates.end(), value) != candidates.end();
}

bool IsNetworkFileSystem(std::string_view type)
{
    return IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs",
                          "fuse.sshfs", "fuse.curlftpfs", "fuse.glusterfs", "fuse.s3fs", "fuse.rclone"});
}

// "/dev/sdb1" -> the removable flag of its disk, which sysfs keeps on the whole disk.
bool IsRemovableDevice(const std::string& device)
{
    constexpr std::string_view kDevPrefix = "/dev/";
    if (!device.starts_with(kDevPrefix))
        return false;
    std::error_code error;
    const std::filesystem::path block = std::filesystem::canonical(
        std::filesystem::path("/sys/class/block") / device.substr(kDevPrefix.size()), error);
    if (error)
        return false;
    for (const std::filesystem::path& folder : {block, block.parent_path()}) {
        std::ifstream flag(folder / "removable");
        char value = 0;
        if (flag >> value)
            return value == '1';
    }
    return false;
}

}  // namespace

std::int32_t DriveTypeOf(const MountedVolume& volume)
{
    if (IsNetworkFileSystem(volume.fsType))
        return kDriveRemote;
    if (IsOneOf(volume.fsType, {"iso9660", "udf"}))
        return kDriveCdRom;
    if (IsOneOf(volume.fsType, {"tmpfs", "ramfs"}))
        return kDriveRamDisk;
    return volume.removable ? kDriveRemovable : kDriveFixed;
}

std::vector<DI> DriveList(const std::vector<MountedVolume>& volumes)
{
    std::vector<DI> drives;
    drives.reserve(volumes.size());
    for (const MountedVolume& volume : volumes) {
        std::string name =
            volume.label.empty() ? volume.mountPoint : volume.label + " (" + volume.mountPoint + ")";
        drives.push_back(
            {std::move(name), platform::WithTrailingSeparator(volume.mountPoint), DriveTypeOf(volume)});
    }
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
        MountedVolume volume{.mountPoint = QFile::encodeName(storage.rootPath()).toStdString(),
                             .fsType = storage.fileSystemType().toStdString(),
                             .device = storage.device().toStdString(),
                             .label = storage.name().toStdString(),
                             .removable = false};
        platform::FileIdentity identity;
        if (platform.DirectoryIdentity(volume.mountPoint, identity) &&
            pseudoDevices.contains(identity.device))
            continue;
        volume.removable = IsRemovableDevice(volume.device);
        volumes.push_back(std::move(volume));
    }
    return DriveList(volumes);
}

}  // namespace zwirnel
