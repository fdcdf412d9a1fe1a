#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;

// The raw nodes of a walk, as "folder below the root|name|size".
std::vector<std::string> RawNodes(const ResultTree& tree, const std::string& root)
{
    std::vector<std::string> lines;
    for (const TreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
        EXPECT_EQ(node->Dummy, nkPlain);
        EXPECT_TRUE(node->data.Ext.empty());
        lines.push_back(node->data.Dir.substr(root.size()) + "|" + node->data.Name + "|" +
                        std::to_string(node->data.Size));
    }
    return lines;
}

TEST(Walk, RecordsRegularFilesOnlyInByteOrderDepthFirstTickingEveryEntry)
{
    TempTree fixture({File("B", "12"), File("a/x", "x"), File("a/.hidden", ""), File("\xff", "ff"),
                      File("_", "_"), test::Symlink("link", "a"), test::Symlink("flink", "B"),
                      test::Fifo("fifo"), File("empty", ""), File("sub/deeper/f", "f")});
    test::ScanRun run;
    run.scan.FStopped = 0;
    std::string root = fixture.Root();
    root.pop_back();  // a root without its separator gains one
    run.scan.ScanRoot(root);

    EXPECT_EQ(RawNodes(run.tree, fixture.Root()),
              (std::vector<std::string>{"|B|2", "|_|1", "a/|.hidden|0", "a/|x|1", "|empty|0",
                                        "sub/deeper/|f|1", "|\xff|2"}));
    EXPECT_EQ(run.scan.FFound, 7);
    // Root 11 entries, a 4, sub 3, deeper 3: each one Tick, dot entries included.
    EXPECT_EQ(run.platform.tickReads, 21);
}

TEST(Walk, SkipsRootsThatAreNoFolders)
{
    TempTree fixture({File("file", "x")});
    test::ScanRun run;
    run.scan.FStopped = 0;
    for (const std::string& root : {std::string(), fixture.Path("file"), fixture.Path("missing")})
        run.scan.ScanRoot(root);
    EXPECT_EQ(run.tree.GetFirst(), nullptr);
    EXPECT_EQ(run.scan.FFound, 0);
}

TEST(Walk, DoesNotEnterAFolderAlreadyOnThePath)
{
    TempTree fixture({File("a/f", "1"), File("a/loop/g", "2"), File("b/h", "3")});
    test::ScanRun run;
    // As a bind mount of "a" inside itself would look.
    run.platform.folderAliases[fixture.Path("a/loop")] = fixture.Path("a");
    run.scan.FStopped = 0;
    run.scan.ScanRoot(fixture.Root());
    EXPECT_EQ(RawNodes(run.tree, fixture.Root()), (std::vector<std::string>{"a/|f|1", "b/|h|1"}));
}

TEST(Walk, LeavesPseudoFileSystemsOut)
{
    test::ScanRun run;
    run.platform.pseudoDevices = platform::NativePlatform().PseudoFileSystemDevices();
    platform::FileIdentity proc;
    if (!platform::NativePlatform().DirectoryIdentity("/proc/self/", proc))
        GTEST_SKIP() << "no /proc here";
    ASSERT_TRUE(run.platform.pseudoDevices.contains(proc.device));
    run.Run({"/proc", "/sys"}, "");
    EXPECT_EQ(run.scan.FFound, 0);
}

TEST(Walk, WalksTenThousandFoldersDeepAndComparesThere)
{
    TempTree fixture;
    const std::string deepest = test::MakeFolderChain(fixture.Root(), 10000, "d");
    ASSERT_GT(deepest.size(), static_cast<std::size_t>(PATH_MAX));
    fixture.Add(File(deepest.substr(fixture.Root().size()) + "one", "same"));
    fixture.Add(File(deepest.substr(fixture.Root().size()) + "two", "same"));
    fixture.Add(File("top", "same"));
    test::ScanRun run;
    const auto shape = run.Run({fixture.Root()}, deepest);
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  one", "  two", "  " + fixture.Path("top")}));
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

TEST(Walk, StopDuringTheWalkLeavesAnEmptyResult)
{
    TempTree fixture({File("a/1", "x"), File("a/2", "x"), File("b/1", "x"), File("b/2", "x")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;  // every Tick refreshes and pumps
    run.host.onPump = [&] {
        if (run.scan.FFound == 2)
            run.scan.FStopped = 1;
    };
    EXPECT_TRUE(run.Run({fixture.Root(), fixture.Root()}, fixture.Root()).empty());
    EXPECT_EQ(run.scan.FFound, 2);
    EXPECT_EQ(run.scan.FCandidates, 2);  // grouped, never compared
    EXPECT_EQ(run.scan.FProcessed, 0);
    EXPECT_TRUE(run.scan.FRoots.empty());
}

}  // namespace
}  // namespace zwirnel
