/*
 * Checks how file system type names map to classes, and how that classification picks device
 * numbers out of mountinfo text. Both tests hand in their text directly, so the results do not
 * depend on what the machine running them has mounted.
 */
#include "platform/file_system_types.h"
#include "platform/posix/mount_table.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

#include <string>

namespace zwirnel::platform {
namespace {

// The drive list, the drive icons and the walk all ask this table, so a share counts as
// remote and a kernel file system as pseudo in all three alike.
TEST(FileSystemTypesTest, ClassifiesTheTypesTheSystemNames)
{
    struct Case {
        const char* type;
        FileSystemClass expected;
    };
    for (const Case& c : {
             Case{"ext4", FileSystemClass::Local},         Case{"btrfs", FileSystemClass::Local},
             Case{"vfat", FileSystemClass::Local},         Case{"", FileSystemClass::Local},
             Case{"nfs", FileSystemClass::Remote},         Case{"nfs4", FileSystemClass::Remote},
             Case{"cifs", FileSystemClass::Remote},        Case{"smb3", FileSystemClass::Remote},
             Case{"ceph", FileSystemClass::Remote},        Case{"glusterfs", FileSystemClass::Remote},
             Case{"sshfs", FileSystemClass::Remote},       Case{"fuse.sshfs", FileSystemClass::Remote},
             Case{"fuse.rclone", FileSystemClass::Remote}, Case{"9p", FileSystemClass::Remote},
             Case{"iso9660", FileSystemClass::Optical},    Case{"udf", FileSystemClass::Optical},
             Case{"tmpfs", FileSystemClass::RamDisk},      Case{"ramfs", FileSystemClass::RamDisk},
             Case{"proc", FileSystemClass::Pseudo},        Case{"sysfs", FileSystemClass::Pseudo},
             Case{"cgroup2", FileSystemClass::Pseudo},     Case{"autofs", FileSystemClass::Pseudo},
         }) {
        EXPECT_EQ(ClassOfFileSystem(c.type), c.expected) << c.type;
    }
}

TEST(FileSystemTypesTest, TheWalkSkipsExactlyThePseudoOnes)
{
    // The third field of a line is the device as major:minor, and the type is the first field
    // after the lone dash. Ceph and tmpfs have major 0 here just as proc does, so the device
    // number cannot tell a pseudo file system; the type has to.
    const std::string mountInfo = "22 28 0:21 / /proc rw - proc proc rw\n"
                                  "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
                                  "30 28 0:30 / /mnt/ceph rw - ceph 10.0.0.1:/ rw\n"
                                  "31 28 0:31 / /tmp rw - tmpfs tmpfs rw\n"
                                  "32 28 0:32 / /dev/pts rw - devpts devpts rw\n";
    // Proc at 0:21 and devpts at 0:32 are left out of the walk. The ext4, ceph and tmpfs lines
    // must not appear, since a local, remote or memory file system holds files to be listed.
    EXPECT_EQ(posix::PseudoFileSystemDevicesIn(mountInfo),
              (std::unordered_set<std::uint64_t>{makedev(0, 21), makedev(0, 32)}));
}

}  // namespace
}  // namespace zwirnel::platform
