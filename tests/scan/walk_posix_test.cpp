/*
 * Checks the folder walk on real temporary trees for cases that need POSIX: names of arbitrary
 * bytes, symbolic links, a fifo, /proc and paths longer than PATH_MAX. The first two tests compare
 * the flat listing that Walked returns. The last two run a whole scan through ScanRun and look at
 * its counter or at the sets it leaves.
 */
#include "scan/parallel_walk.h"
#include "scan_harness.h"
#include "support/temp_tree.h"
#include "walked.h"

#include <gtest/gtest.h>

#include <climits>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;
using test::Walked;

TEST(Walk, RecordsRegularFilesOnlyInByteOrderDepthFirst)
{
    TempTree fixture({File("B", "12"), File("a/x", "x"), File("a/.hidden", ""), File("\xff", "ff"),
                      File("_", "_"), test::Symlink("link", "a"), test::Symlink("flink", "B"),
                      test::Fifo("fifo"), File("empty", ""), File("sub/deeper/f", "f"), File("sub/z", "zz")});
    std::string root = fixture.Root();
    root.pop_back();  // a root without its separator gains one
    // Names sort as unsigned bytes, files and folders together: "B" (0x42), "_" (0x5f), "a"
    // (0x61), "empty", "sub", then 0xff. A signed comparison would put "\xff" first. The two links
    // and the fifo have no line.
    const std::vector<std::string> expected{
        "|B|2", "|_|1", "a/|.hidden|0", "a/|x|1", "|empty|0", "sub/deeper/|f|1", "sub/|z|2", "|\xff|2"};
    for (const int threads : {1, 8})
        EXPECT_EQ(Walked(platform::NativePlatform(), {root}, fixture.Root(), threads), expected);
}

TEST(Walk, DoesNotEnterAFolderAlreadyOnThePath)
{
    TempTree fixture({File("a/f", "1"), File("a/loop/g", "2"), File("b/h", "3"), File("b/other/k", "4")});
    test::FakePlatform platform;
    // As a bind mount of "a" inside itself would look; one beside it is walked again.
    platform.folderAliases[fixture.Path("a/loop")] = fixture.Path("a");
    // "b/other" passes for "a" too, but only the root and "b" lie above it, so "k" is found.
    // "a/loop" has "a" itself above it, so "g" is not.
    platform.folderAliases[fixture.Path("b/other")] = fixture.Path("a");
    EXPECT_EQ(Walked(platform, {fixture.Root()}, fixture.Root()),
              (std::vector<std::string>{"a/|f|1", "b/|h|1", "b/other/|k|1"}));
}

TEST(Walk, LeavesPseudoFileSystemsOut)
{
    test::ScanRun run;
    // The device numbers come from the running machine, because the scan below is given the
    // machine's own /proc and /sys.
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
    // Each level adds at least a name byte and a separator, so 10000 levels take 20000 bytes or
    // more.
    ASSERT_GT(deepest.size(), static_cast<std::size_t>(PATH_MAX));
    fixture.Add(File(deepest.substr(fixture.Root().size()) + "one", "same"));
    fixture.Add(File(deepest.substr(fixture.Root().size()) + "two", "same"));
    fixture.Add(File("top", "same"));
    test::ScanRun run;
    // Names are shown relative to the deepest folder, so "top", which lies outside it, appears
    // with its full path.
    const auto shape = run.Run({fixture.Root()}, deepest);
    EXPECT_EQ(shape, (std::vector<std::string>{"set 4", "  one", "  two", "  " + fixture.Path("top")}));
}

}  // namespace
}  // namespace zwirnel
