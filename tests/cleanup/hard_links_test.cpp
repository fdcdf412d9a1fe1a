// Replacing ticked entries by hard links to the kept copy of their set.
#include "cleanup/hard_links.h"

#include "cleanup_fixture.h"

#include <filesystem>
#include <unordered_set>

namespace zwirnel::test {
namespace {

using cleanup::LinkOutcome;
using cleanup::ReplaceWithHardLink;

using HardLinksTest = CleanupTest;

TEST_F(HardLinksTest, TickedEntriesBecomeNamesOfTheFirstKeptCopy)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b", "c"});
    const platform::FileIdentity kept = set[1]->identity;
    const std::unordered_set<const TreeNode*> ticked{set[0], set[2]};
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };

    EXPECT_EQ(ReplaceWithHardLink(platform, *set[0], replaced, protectedFolders), LinkOutcome::Linked);
    EXPECT_EQ(ReplaceWithHardLink(platform, *set[2], replaced, protectedFolders), LinkOutcome::Linked);
    for (const char* path : {"a", "b", "c"})
        EXPECT_TRUE(Look(files.Path(path)).identity.SameFile(kept)) << path;
    // Recorded as the file they now are, so that a second run finds nothing to do.
    EXPECT_TRUE(set[0]->identity.SameFile(kept));
    EXPECT_EQ(ReplaceWithHardLink(platform, *set[0], replaced, protectedFolders), LinkOutcome::AlreadyLinked);
}

TEST_F(HardLinksTest, WithoutAVerifiedKeptCopyNothingChanges)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("x", "other"),
                    test::File("y", "other")});
    const std::vector<TreeNode*> gone = AddSet(files, {"a", "b"});
    const std::vector<TreeNode*> all = AddSet(files, {"x", "y"});
    std::filesystem::remove(files.Path("b"));
    const std::unordered_set<const TreeNode*> ticked{gone[0], all[0], all[1]};
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };
    const platform::FileIdentity before = Look(files.Path("x")).identity;

    EXPECT_EQ(ReplaceWithHardLink(platform, *gone[0], replaced, protectedFolders), LinkOutcome::Failed);
    EXPECT_EQ(ReplaceWithHardLink(platform, *all[0], replaced, protectedFolders), LinkOutcome::Failed);
    EXPECT_TRUE(Look(files.Path("x")).identity.SameFile(before));
    EXPECT_TRUE(Look(files.Path("a")).identity.SameFile(gone[0]->identity));
}

}  // namespace
}  // namespace zwirnel::test
