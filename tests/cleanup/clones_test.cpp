// Which kept copy a clone relies on, and what it makes of the system's answers; the sharing
// itself is the platform tests' part, on file systems that have it.
#include "cleanup/clones.h"

#include "cleanup_fixture.h"

#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace zwirnel::test {
namespace {

using cleanup::EntryOutcome;
using cleanup::EntrySource;
using cleanup::ListedFiles;
using cleanup::ReplaceWithClone;
using platform::SharingOutcome;

class ClonesTest : public CleanupTest {
protected:
    ClonesTest() { steps.sharingAnswer = SharingOutcome::Done; }

    ListedFiles listed{steps, EntrySource::Scan};
};

TEST_F(ClonesTest, ATickedEntrySharesWithAnUntickedOrProtectedCopyOnItsDeviceFirst)
{
    TempTree files({test::File("a/x", "hello"), test::File("b/x", "hello"), test::File("c/x", "hello")});
    // A copy on another device, as on another file system or a Btrfs subvolume, first in the set.
    ::setenv("TMPDIR", "/dev/shm", 1);
    TempTree elsewhere({test::File("x", "hello")});
    ::unsetenv("TMPDIR");
    std::vector<TreeNode*> set = AddSet(files, {"a/x"});
    set.push_back(AddEntry(*set[0]->Parent(), elsewhere.Path("x")));
    for (const char* path : {"b/x", "c/x"})
        set.push_back(AddEntry(*set[0]->Parent(), files.Path(path)));
    if (set[1]->identity.device == set[0]->identity.device)
        GTEST_SKIP() << "/dev/shm is on the temporary folder's device here";
    std::unordered_set<const TreeNode*> ticked{set[0], set[3]};
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };
    const auto keptFor = [&](TreeNode& entry) {
        steps.handed.clear();
        const EntryOutcome outcome = ReplaceWithClone(listed, entry, replaced, protectedFolders);
        return outcome == EntryOutcome::Done && steps.handed.size() == 2 ? steps.handed[1].path
                                                                         : std::string();
    };

    EXPECT_EQ(keptFor(*set[0]), files.Path("b/x"));
    // With the only copy of its device ticked, the one on another device is tried.
    ticked.insert(set[2]);
    EXPECT_EQ(keptFor(*set[0]), elsewhere.Path("x"));
    // Every copy ticked: no kept copy, nothing asked of the system; a protected one is kept.
    ticked.insert(set[1]);
    steps.handed.clear();
    EXPECT_EQ(ReplaceWithClone(listed, *set[0], replaced, protectedFolders), EntryOutcome::Failed);
    EXPECT_TRUE(steps.handed.empty());
    protectedFolders.Add(files.Path("c"));
    EXPECT_EQ(keptFor(*set[0]), files.Path("c/x"));
    // A protected entry is never cloned itself.
    EXPECT_EQ(keptFor(*set[3]), "");
    EXPECT_TRUE(steps.handed.empty());
}

TEST_F(ClonesTest, AFileSystemWithoutTheCallIsNamedOnceForEachDevice)
{
    TempTree files({test::File("a", "1"), test::File("b", "1"), test::File("c", "1")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b", "c"});
    set[2]->identity.device += 1;
    steps.sharesBlocks = false;
    std::vector<const TreeNode*> lacking;

    EXPECT_FALSE(cleanup::FileSystemsShareBlocks(listed, set, lacking));
    EXPECT_EQ(lacking, (std::vector<const TreeNode*>{set[0], set[2]}));
    steps.sharesBlocks = true;
    lacking.clear();
    EXPECT_TRUE(cleanup::FileSystemsShareBlocks(listed, set, lacking));
    EXPECT_TRUE(lacking.empty());
}

}  // namespace
}  // namespace zwirnel::test
