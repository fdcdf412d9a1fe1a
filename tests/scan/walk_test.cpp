/*
 * Checks what a folder walk records and what a scan makes of it: filters, limited room, unusable
 * roots, files reached along several paths, and a stop midway. Tests of the walk alone compare the
 * lines from Walked or drive ParallelWalk themselves. The others go through ScanRun, which runs a
 * scan over a temporary tree and returns the resulting sets as lines, a "set <size>" header
 * followed by its indented entries.
 */
#include "output/filter_texts.h"
#include "scan/parallel_walk.h"
#include "scan_harness.h"
#include "support/temp_tree.h"
#include "walked.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;
using test::Walked;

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
    // Files and folders of one level are sorted together by name, so the contents of ".git" come
    // before the file ".tmp", and "Node_modules" before "a.tmpx" because upper case sorts first.
    const std::vector<std::string> all{
        ".git/|config|5", "|.tmp|5",  "Node_modules/|n|5", "|a.tmpx|5", "|empty|0",
        "|keep|4",        "|small|3", "sub/|.git|5",       "sub/|k|5",  "sub/node_modules/m/|f|5",
        "|x.tmp|5"};
    std::vector<std::string> allButEmpty = all;
    std::erase(allButEmpty, "|empty|0");
    // Each case pairs filters with the complete listing they must leave, so a file dropped by
    // mistake shows up as well as one kept by mistake. In the last case "[.N]*" takes out ".git",
    // ".tmp" and "Node_modules" by their first character, and the size limit of 5 takes out
    // "keep", "small" and "empty".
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
    // The first case fits exactly and must not count as full. Each of the others is short in one
    // kind of room: one folder, one file, or all folders.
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
        // The root takes a folder's place at once, so only a capacity of 0 folders refuses it
        // here. With 4 folders the root still fits and the walk runs out of room further down.
        EXPECT_EQ(walk.AddRoot(fixture.Root()), capacity.folders > 0);
        // WaitIdle gives up after 100 ms and returns false while jobs remain. Full() and the store
        // are read only once the workers are done with them.
        while (!pool.WaitIdle(std::chrono::milliseconds(100))) {
        }
        EXPECT_EQ(walk.Full(), full);
        // The limit holds with four workers adding files at the same time, not just at the end of
        // a walk that fitted.
        EXPECT_LE(store.FileCount(), capacity.files);
    }
}

TEST(Walk, SkipsRootsThatAreNoFolders)
{
    TempTree fixture({File("file", "x")});
    test::ScanRun run;
    // An empty path, a regular file and a missing path are each passed over without ending the
    // scan with an error.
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
    // Five names, each reached from two roots, are counted once per path: 5 x 2 = 10.
    EXPECT_EQ(run.scan.FFound, 10);
    // "a" and "b" are one file, so only "a" stands for it beside the separate file "c". "lone" and
    // "lone-link" have equal content but are one file as well, so they form no set.
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  a", "  c"}));
}

TEST(Walk, ARootInsideAnotherNeverPairsAFileWithItself)
{
    TempTree fixture({File("a", "same"), File("sub/b", "same"), File("sub/c", "other")});
    test::ScanRun run;
    const auto shape = run.Run({fixture.Root(), fixture.Path("sub")}, fixture.Root());
    // "sub/b" is reached from both roots yet is listed once. "sub/c" has five bytes instead of
    // four and matches nothing.
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  a", "  sub/b"}));
}

TEST(Walk, FiltersThatCannotBeUsedRefuseTheScanAndChangeNothing)
{
    TempTree fixture({File("a", "same"), File("b", "same")});
    test::ScanRun run;
    const auto before = run.Run({fixture.Root()}, fixture.Root());
    // One header line and two entries. Without a result to begin with, the comparison at the end
    // would prove nothing.
    ASSERT_EQ(before.size(), 3u);
    // The usable pattern comes first, so the refusal has to give the reason for the second one.
    run.scan.FFilters.excludePatterns = {"*.tmp", "[abc"};
    run.scan.FRoots = {fixture.Root()};
    try {
        static_cast<void>(run.scan.Scan());
        // Reached only when Scan returns normally, which would otherwise let the test pass without
        // a refusal.
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& refusal) {
        EXPECT_EQ(std::string(refusal.what()), CheckPattern("[abc").Why());
    }
    // A refused scan still uses up the roots it was given, while the result tree keeps the sets of
    // the previous scan.
    EXPECT_TRUE(run.scan.FRoots.empty());
    EXPECT_EQ(test::Shape(run.tree, fixture.Root()), before);
}

TEST(Walk, AFileOnAnotherDeviceThanItsFolderKeepsItsOwn)
{
    TempTree fixture({File("a", "same"), test::HardLink("b", "a")});
    test::ScanRun run;
    platform::FileIdentity folder;
    ASSERT_TRUE(run.platform.DirectoryIdentity(fixture.Root(), folder));
    // Only the device reported for "b" is changed. Its inode number stays that of "a", so the
    // device alone must tell them apart.
    run.platform.fileDevices[fixture.Path("b")] = folder.device + 1;
    // The same inode on two devices: two files, not two paths of one.
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()), (std::vector<std::string>{"set 4", "  a", "  b"}));
    const TreeNode* set = run.tree.GetFirst();
    ASSERT_NE(set, nullptr);
    // Each entry must carry the device of its own file: the folder's for "a", the changed one for
    // "b".
    EXPECT_EQ(set->FirstChild()->identity.device, folder.device);
    EXPECT_EQ(set->LastChild()->identity.device, folder.device + 1);
}

TEST(Walk, StopDuringTheWalkLeavesAnEmptyResult)
{
    TempTree fixture({File("a/1", "x"), File("a/2", "x"), File("b/1", "x"), File("b/2", "x")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;  // every Tick refreshes and pumps
    // The stop arrives from inside the scan, through the host's callback, as no other thread is
    // involved in setting it.
    run.host.onPump = [&] { run.scan.FStopped = 1; };
    EXPECT_TRUE(run.Run({fixture.Root(), fixture.Root()}, fixture.Root()).empty());
    EXPECT_EQ(run.scan.FProcessed, 0);  // grouped, never compared
    EXPECT_TRUE(run.scan.FRoots.empty());
}

}  // namespace
}  // namespace zwirnel
