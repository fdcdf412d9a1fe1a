#include "platform/logical_drives.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zwirnel::platform {
namespace {

// Wine maps C: to its prefix and Z: to "/", both as fixed drives.
TEST(LogicalDrivesTest, ListsTheLettersInUseInLetterOrder)
{
    const std::vector<LogicalDrive> drives = LogicalDrives();
    const auto c = std::find_if(drives.begin(), drives.end(),
                                [](const LogicalDrive& drive) { return drive.root == "C:\\"; });
    ASSERT_NE(c, drives.end());
    EXPECT_EQ(c->type, 3);
    for (const LogicalDrive& drive : drives) {
        SCOPED_TRACE(drive.root);
        ASSERT_EQ(drive.root.size(), 3u);
        EXPECT_TRUE(drive.root[0] >= 'A' && drive.root[0] <= 'Z');
        EXPECT_EQ(drive.root.substr(1), ":\\");
        EXPECT_GE(drive.type, 2);
        EXPECT_LE(drive.type, 6);
        EXPECT_FALSE(drive.displayName.empty());
    }
    // Strictly: a letter twice would tick one drive twice.
    EXPECT_EQ(
        std::adjacent_find(drives.begin(), drives.end(),
                           [](const LogicalDrive& a, const LogicalDrive& b) { return a.root >= b.root; }),
        drives.end());
}

}  // namespace
}  // namespace zwirnel::platform
