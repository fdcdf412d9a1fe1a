// A listed file goes to the trash only while it is the file the walk recorded.
#include "common/shell/trash.h"

#include "support/disk_entry.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zwirnel::test {
namespace {

TEST(MoveUnchangedFileToTrashTest, AFileChangedSinceTheWalkStaysWhereItIs)
{
    TempTree tree({File("one.txt", "hello")});
    const std::string path = tree.Path("one.txt");
    const platform::FileIdentity identity = FactsOf(path).identity;
    std::ofstream(path, std::ios::app) << "more";

    EXPECT_EQ(MoveUnchangedFileToTrash(platform::NativePlatform(), {path, identity, 5}, {}).outcome,
              platform::ChangeOutcome::NotRecorded);
    EXPECT_TRUE(Exists(path));
}

}  // namespace
}  // namespace zwirnel::test
