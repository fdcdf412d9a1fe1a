/*
 * Tests how mounted volumes become entries of the drive list: DriveTypeOf picks a type from the
 * file system and the removable flag, and DriveList names, sorts and completes the entries. The
 * volumes are made up, so nothing depends on the machine's mounts.
 */
#include "ui/dialogs/mounted_volumes.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(DriveList, MapsFileSystemsToDriveTypes)
{
    struct Case {
        const char* fsType;
        bool removable;
        std::int32_t type;
    };
    // The file system comes before the flag where it settles the matter: iso9660 and udf are
    // removable, yet count as CD drives.
    const Case cases[] = {
        {"ext4", false, kDriveFixed},    {"btrfs", false, kDriveFixed}, {"vfat", true, kDriveRemovable},
        {"nfs4", false, kDriveRemote},   {"cifs", false, kDriveRemote}, {"fuse.sshfs", false, kDriveRemote},
        {"9p", false, kDriveRemote},     {"ceph", false, kDriveRemote}, {"sshfs", false, kDriveRemote},
        {"iso9660", true, kDriveCdRom},  {"udf", true, kDriveCdRom},    {"tmpfs", false, kDriveRamDisk},
        {"ramfs", false, kDriveRamDisk},
    };
    for (const Case& c : cases) {
        const MountedVolume volume{.mountPoint = "/mnt",
                                   .fsType = c.fsType,
                                   .device = "/dev/x",
                                   .label = "",
                                   .removable = c.removable};
        EXPECT_EQ(DriveTypeOf(volume), c.type) << c.fsType;
    }
}

TEST(DriveList, NamesByLabelAndMountPointInMountPointOrder)
{
    // Handed over in reverse, so that the order below proves the sorting.
    const std::vector<DI> drives = DriveList({
        {.mountPoint = "/media/stick",
         .fsType = "vfat",
         .device = "/dev/sdb1",
         .label = "STICK",
         .removable = true},
        {.mountPoint = "/", .fsType = "ext4", .device = "/dev/sda1", .label = "", .removable = false},
    });
    ASSERT_EQ(drives.size(), 2U);
    EXPECT_EQ(drives[0].DisplayName, "/");
    EXPECT_EQ(drives[0].Root, "/");
    EXPECT_EQ(drives[0].DriveType, kDriveFixed);
    EXPECT_EQ(drives[1].DisplayName, "STICK (/media/stick)");
    // Root ends with exactly one separator: /media/stick gains one, while "/" stays as it is.
    EXPECT_EQ(drives[1].Root, "/media/stick/");
    EXPECT_EQ(drives[1].DriveType, kDriveRemovable);
}

}  // namespace
}  // namespace zwirnel
