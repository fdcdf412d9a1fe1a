#include "scan/parallel_walk.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;

// The files a walk of `roots` finds, in walk order, as "folder below `base`|name|size".
std::vector<std::string> Walked(platform::Platform& platform, const std::vector<std::string>& roots,
                                const std::string& base, int threads = 4, const ScanFilters& filters = {})
{
    WorkerPool pool(threads);
    ScanControl control;
    WalkStore store;
    const std::unordered_set<std::uint64_t> pseudoDevices;
    const WalkFilter filter(filters);
    ParallelWalk walk(platform, pool, control, store, pseudoDevices, filter);
    for (const std::string& root : roots)
        walk.AddRoot(platform::WithTrailingSeparator(root));
    while (!pool.WaitIdle(std::chrono::milliseconds(100))) {
    }
    std::vector<std::string> lines;
    for (const std::uint32_t file : store.InWalkOrder(walk.Tops())) {
        const std::string dir = store.Folder(store.FolderOf(file)).dir;
        lines.push_back(dir.substr(base.size()) + "|" + std::string(store.Name(file)) + "|" +
                        std::to_string(store.File(file).size));
    }
    EXPECT_EQ(static_cast<std::size_t>(walk.Found()), lines.size());
    EXPECT_EQ(store.FileCount(), lines.size());  // nothing left out takes room
    return lines;
}

TEST(Walk, RecordsRegularFilesOnlyInByteOrderDepthFirst)
{
    TempTree fixture({File("B", "12"), File("a/x", "x"), File("a/.hidden", ""), File("\xff", "ff"),
                      File("_", "_"), test::Symlink("link", "a"), test::Symlink("flink", "B"),
                      test::Fifo("fifo"), File("empty", ""), File("sub/deeper/f", "f"), File("sub/z", "zz")});
    std::string root = fixture.Root();
    root.pop_back();  // a root without its separator gains one
    const std::vector<std::string> expected{
        "|B|2", "|_|1", "a/|.hidden|0", "a/|x|1", "|empty|0", "sub/deeper/|f|1", "sub/|z|2", "|\xff|2"};
    for (const int threads : {1, 8})
        EXPECT_EQ(Walked(platform::NativePlatform(), {root}, fixture.Root(), threads), expected);
}

TEST(Walk, LeavesOutWhatTheFiltersSayBeforeRecordingIt)
{
    TempTree fixture({File("keep", "1234"), File("small", "123"), File("empty", ""), File("x.tmp", "12345"),
                      File(".tmp", "12345"), File("a.tmpx", "12345"), File(".git/config", "12345"),
                      File("sub/.git", "12345"), File("sub/node_modules/m/f", "12345"),
                      File("sub/k", "12345"), File("Node_modules/n", "12345")});
    struct Case {
        ScanFilters filters;
        std::vector<std::string> walked;
    };
    const std::vector<std::string> all{
        ".git/|config|5", "|.tmp|5",  "Node_modules/|n|5", "|a.tmpx|5", "|empty|0",
        "|keep|4",        "|small|3", "sub/|.git|5",       "sub/|k|5",  "sub/node_modules/m/|f|5",
        "|x.tmp|5"};
    std::vector<std::string> allButEmpty = all;
    std::erase(allButEmpty, "|empty|0");
    const std::vector<Case> cases{
        {{}, all},
        {{.minSize = 0, .excludePatterns = {"nothing-here"}}, all},
        // Files smaller than the limit go; one of exactly its size stays.
        {{.minSize = 4},
         {".git/|config|5", "|.tmp|5", "Node_modules/|n|5", "|a.tmpx|5", "|keep|4", "sub/|.git|5", "sub/|k|5",
          "sub/node_modules/m/|f|5", "|x.tmp|5"}},
        {{.minSize = 1}, allButEmpty},
        // A matching folder is not entered, a matching file at any depth is not recorded;
        // "*" takes a leading dot, case counts.
        {{.excludePatterns = {".git", "node_modules", "*.tmp"}},
         {"Node_modules/|n|5", "|a.tmpx|5", "|empty|0", "|keep|4", "|small|3", "sub/|k|5"}},
        {{.minSize = 5, .excludePatterns = {"[.N]*"}},
         {"|a.tmpx|5", "sub/|k|5", "sub/node_modules/m/|f|5", "|x.tmp|5"}},
    };
    for (const auto& [filters, walked] : cases) {
        SCOPED_TRACE(ActiveFiltersText(filters));
        EXPECT_EQ(Walked(platform::NativePlatform(), {fixture.Root()}, fixture.Root(), 4, filters), walked);
    }
}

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
        const WalkFilter noFilter(ScanFilters{});
        ParallelWalk walk(platform::NativePlatform(), pool, control, store, pseudoDevices, noFilter);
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

TEST(Walk, DoesNotEnterAFolderAlreadyOnThePath)
{
    TempTree fixture({File("a/f", "1"), File("a/loop/g", "2"), File("b/h", "3"), File("b/other/k", "4")});
    test::FakePlatform platform;
    // As a bind mount of "a" inside itself would look; one beside it is walked again.
    platform.folderAliases[fixture.Path("a/loop")] = fixture.Path("a");
    platform.folderAliases[fixture.Path("b/other")] = fixture.Path("a");
    EXPECT_EQ(Walked(platform, {fixture.Root()}, fixture.Root()),
              (std::vector<std::string>{"a/|f|1", "b/|h|1", "b/other/|k|1"}));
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

TEST(Walk, ARootInsideAnotherNeverPairsAFileWithItself)
{
    TempTree fixture({File("a", "same"), File("sub/b", "same"), File("sub/c", "other")});
    test::ScanRun run;
    const auto shape = run.Run({fixture.Root(), fixture.Path("sub")}, fixture.Root());
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  a", "  sub/b"}));
}

TEST(Walk, FiltersThatCannotBeUsedRefuseTheScanAndChangeNothing)
{
    TempTree fixture({File("a", "same"), File("b", "same")});
    test::ScanRun run;
    const auto before = run.Run({fixture.Root()}, fixture.Root());
    ASSERT_EQ(before.size(), 3u);
    run.scan.FFilters.excludePatterns = {"*.tmp", "[abc"};
    run.scan.FRoots = {fixture.Root()};
    try {
        run.scan.Scan();
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& refusal) {
        EXPECT_EQ(std::string(refusal.what()), *PatternProblem("[abc"));
    }
    EXPECT_TRUE(run.scan.FRoots.empty());
    EXPECT_EQ(test::Shape(run.tree, fixture.Root()), before);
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
