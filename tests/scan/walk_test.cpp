#include "scan/parallel_walk.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;

TEST(Walk, AStoreWithoutRoomEndsTheWalkWithoutThrowing)
{
    // Five folders (the root, a, b, c, c/d) and four files.
    TempTree fixture({File("a/1", "x"), File("a/2", "x"), File("b/1", "x"), File("c/d/1", "x")});
    struct Case {
        WalkCapacity capacity;
        bool full;
    };
    for (const auto& [capacity, full] :
         {Case{{.folders = 5, .files = 4}, false}, Case{{.folders = 4, .files = 4}, true},
          Case{{.folders = 5, .files = 3}, true}, Case{{.folders = 0, .files = 4}, true}}) {
        SCOPED_TRACE(std::to_string(capacity.folders) + " folders, " + std::to_string(capacity.files) +
                     " files");
        WorkerPool pool(4);
        ScanControl control;
        WalkStore store(capacity);
        const std::unordered_set<std::uint64_t> pseudoDevices;
        ParallelWalk walk(platform::NativePlatform(), pool, control, store, pseudoDevices);
        EXPECT_EQ(walk.AddRoot(fixture.Root()), capacity.folders > 0);
        while (!pool.WaitIdle(std::chrono::milliseconds(100))) {
        }
        EXPECT_EQ(walk.Full(), full);
        EXPECT_LE(store.FileCount(), capacity.files);
    }
}

TEST(Walk, SkipsRootsThatAreNoFolders)
{
    TempTree fixture({File("file", "x")});
    test::ScanRun run;
    run.Run({std::string(), fixture.Path("file"), fixture.Path("missing")}, "");
    EXPECT_EQ(run.tree.GetFirst(), nullptr);
    EXPECT_EQ(run.scan.FFound, 0);
}

TEST(Walk, TwoPathsOfOneFileAreNeverDuplicatesOfEachOther)
{
    TempTree fixture({File("a", "same"), test::HardLink("b", "a"), File("c", "same"), File("lone", "lone"),
                      test::HardLink("lone-link", "lone")});
    test::ScanRun run;
    // The same root twice: every file is reached along two paths.
    const auto shape = run.Run({fixture.Root(), fixture.Root()}, fixture.Root());
    EXPECT_EQ(run.scan.FFound, 10);
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  a", "  c"}));
}

TEST(Walk, AFileOnAnotherDeviceThanItsFolderKeepsItsOwn)
{
    TempTree fixture({File("a", "same"), test::HardLink("b", "a")});
    test::ScanRun run;
    platform::FileIdentity folder;
    ASSERT_TRUE(run.platform.DirectoryIdentity(fixture.Root(), folder));
    run.platform.fileDevices[fixture.Path("b")] = folder.device + 1;
    // The same inode on two devices: two files, not two paths of one.
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()), (std::vector<std::string>{"set 4", "  a", "  b"}));
    const TreeNode* set = run.tree.GetFirst();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->firstChild->identity.device, folder.device);
    EXPECT_EQ(set->lastChild->identity.device, folder.device + 1);
}

TEST(Walk, StopDuringTheWalkLeavesAnEmptyResult)
{
    TempTree fixture({File("a/1", "x"), File("a/2", "x"), File("b/1", "x"), File("b/2", "x")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;  // every Tick refreshes and pumps
    run.host.onPump = [&] { run.scan.FStopped = 1; };
    EXPECT_TRUE(run.Run({fixture.Root(), fixture.Root()}, fixture.Root()).empty());
    EXPECT_EQ(run.scan.FProcessed, 0);  // grouped, never compared
    EXPECT_TRUE(run.scan.FRoots.empty());
}

}  // namespace
}  // namespace zwirnel
