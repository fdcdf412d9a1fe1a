#include "platform/posix/removable_device.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace zwirnel::platform {
namespace {

using test::File;
using test::Folder;
using test::Symlink;
using test::TempTree;

// sysfs as the kernel lays it out: the class entries link to the devices, and a partition
// is a folder of its disk, which alone carries the removable flag.
TEST(RemovableDeviceTest, ReadsTheFlagOfTheDeviceOrOfItsDisk)
{
    TempTree sys({
        File("devices/sdb/removable", "1\n"),
        Folder("devices/sdb/sdb1"),
        File("devices/sda/removable", "0\n"),
        Folder("devices/sda/sda1"),
        Folder("devices/loop0"),
        Symlink("class/block/sdb", "../../devices/sdb"),
        Symlink("class/block/sdb1", "../../devices/sdb/sdb1"),
        Symlink("class/block/sda1", "../../devices/sda/sda1"),
        Symlink("class/block/loop0", "../../devices/loop0"),
    });
    const std::string classDir = sys.Path("class/block");
    struct Case {
        const char* device;
        bool removable;
    };
    for (const Case& c : {
             Case{"/dev/sdb", true},
             Case{"/dev/sdb1", true},
             Case{"/dev/sda1", false},
             Case{"/dev/loop0", false},  // no flag anywhere
             Case{"/dev/missing", false},
             Case{"tmpfs", false},
             Case{"server:/export", false},
         }) {
        EXPECT_EQ(posix::DeviceIsRemovable(c.device, classDir), c.removable) << c.device;
    }
}

}  // namespace
}  // namespace zwirnel::platform
