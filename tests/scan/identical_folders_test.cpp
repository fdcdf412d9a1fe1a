/*
 * Scans small trees on disk with the search for identical folders switched on and checks which
 * folders are listed as copies of one another. Twice lays out the same files below A and B, and a
 * case adds entries that make the two differ or keep them alike. ScanRun scans the fixture, and
 * FolderSetLines turns the folder sets found in the result tree into plain lines. Throughout, a
 * difference rules out the folder it lies in and the folders above that one, while equal folders
 * further down may still form a set.
 */
#include "scan/folder_sets.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zwirnel {
namespace {

using test::File;
using test::Folder;
using test::TempTree;
using test::TreeEntry;

// The folder sets of the tree as lines: "folders <size>", then each folder's path below
// `root` (with '/'), indented by two blanks.
std::vector<std::string> FolderSetLines(const ResultTree& tree, const std::string& root)
{
    std::vector<std::string> lines;
    const FolderSets folderSets(tree);
    for (const TreeNode* set : folderSets.Sets()) {
        lines.push_back("folders " + std::to_string(set->data.Size));
        for (const TreeNode* folder = set->FirstChild(); folder; folder = folder->NextSibling()) {
            EXPECT_EQ(folder->Dummy, nkFolder);
            // The root is cut off by its length, so it has to be the one scanned and to end in a
            // separator. Otherwise the lines would not begin with the folder's own name.
            std::string path = FolderEntryPath(*folder).substr(root.size());
            // With the platform's separator replaced, one expected text serves for Windows and
            // POSIX alike.
            std::replace(path.begin(), path.end(), platform::kPathSeparator, '/');
            lines.push_back("  " + path);
        }
    }
    return lines;
}

// The filters come last and have a default, so a case that needs none can end with its expected
// lines.
struct FolderCase {
    const char* name;
    std::vector<TreeEntry> entries;
    std::vector<std::string> expected;
    ScanFilters filters = {};
};

// Two copies of one small tree, each below its own folder.
std::vector<TreeEntry> Twice(const std::vector<std::pair<std::string, std::string>>& files,
                             std::vector<TreeEntry> extra = {})
{
    std::vector<TreeEntry> entries;
    for (const char* copy : {"A/", "B/"}) {
        for (const auto& [path, content] : files)
            entries.push_back(File(copy + path, content));
    }
    // The extra entries are taken as they are, with paths that start at the fixture's root. That
    // is how a case puts something into one copy only or beside both.
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

// The contents have 8, 9 and 6 bytes. The whole tree therefore makes a set of 23, deep/ one of 9 +
// 6 = 15 and deep/er/ one of 9, and the size in an expected line tells which level matched.
const std::vector<std::pair<std::string, std::string>> kTree = {
    {"top", "top file"}, {"deep/er/down", "deep down"}, {"deep/beside", "beside"}};

// A file or folder that the filters leave out counts against its folder as a different one would,
// because the folder can then no longer be known to be a copy.
TEST(IdenticalFolders, AreListedOnlyWhenEverythingInThemWasRecordedAndCompared)
{
    // Sets inside a larger set are not listed again unless they reach further: identical trees
    // give A and B alone, but with C/deep/ as a third copy the set of 15 bytes appears below the
    // one of 23. An empty file in A/deep/ spoils A/deep/ and A/ and leaves the set of 9 bytes in
    // deep/er/, whereas an empty folder in A/deep/er/ spoils all three levels.
    const std::vector<FolderCase> cases = {
        {"identical trees", Twice(kTree), {"folders 23", "  A/", "  B/"}},
        {"one byte different deep down",
         Twice({{"top", "top file"}, {"deep/beside", "beside"}},
               {File("A/deep/er/down", "deep down"), File("B/deep/er/down", "deep dowN")}),
         {}},
        {"an extra empty file in one",
         Twice(kTree, {File("A/deep/empty", "")}),
         {"folders 9", "  A/deep/er/", "  B/deep/er/"}},
        {"the same empty file in both",
         Twice(kTree, {File("A/empty", ""), File("B/empty", "")}),
         {"folders 23", "  A/", "  B/"}},
        {"an extra empty folder in one", Twice(kTree, {Folder("A/deep/er/nothing")}), {}},
        {"an empty folder in both, which needs its counterpart",
         Twice(kTree, {Folder("A/deep/nothing"), Folder("B/deep/nothing")}),
         {"folders 23", "  A/", "  B/"}},
        {"a file left out by the size filter in one",
         Twice(kTree, {File("A/deep/er/x", "x")}),
         {},
         {.minSize = 2}},
        {"a file left out by a pattern in one",
         Twice(kTree, {File("A/deep/er/x.tmp", "some text")}),
         {},
         {.excludePatterns = {"*.tmp"}}},
        {"a folder left out by a pattern in one",
         Twice(kTree, {File("A/deep/.git/config", "some text")}),
         {"folders 9", "  A/deep/er/", "  B/deep/er/"},
         {.excludePatterns = {".git"}}},
        {"a dot-file in one",
         Twice(kTree, {File("A/.hidden", "hidden")}),
         {"folders 15", "  A/deep/", "  B/deep/"}},
        // The tops differ; only the folders that hold the same are alike.
        {"the same names in another layout",
         {File("A/p/f", "first"), File("A/q/g", "second"), File("B/p/g", "second"), File("B/q/f", "first")},
         {"folders 6", "  A/q/", "  B/p/", "", "folders 5", "  A/p/", "  B/q/"}},
        {"three copies",
         Twice(kTree, {File("C/top", "top file"), File("C/deep/er/down", "deep down"),
                       File("C/deep/beside", "beside")}),
         {"folders 23", "  A/", "  B/", "  C/"}},
        {"nested sets",
         Twice(kTree, {File("C/deep/er/down", "deep down"), File("C/deep/beside", "beside"),
                       File("C/other", "only here")}),
         {"folders 23", "  A/", "  B/", "", "folders 15", "  A/deep/", "  B/deep/", "  C/deep/"}},
        {"folders without a file",
         {Folder("A/x/y"), Folder("B/x/y"), File("A/f", "f"), File("C/f", "f")},
         {}},
        {"two namesakes in each folder of a set",
         {File("A/x/f", "same"), File("A/y/f", "same"), File("B/x/f", "same"), File("B/y/f", "same")},
         {"folders 8", "  A/", "  B/", "", "folders 4", "  A/x/", "  A/y/", "  B/x/", "  B/y/"}},
    };
    for (const FolderCase& folderCase : cases) {
        SCOPED_TRACE(folderCase.name);
        TempTree fixture(folderCase.entries);
        test::ScanRun run;
        // The switch and the filters have to be set before Run, which does the whole scan.
        run.scan.FIdenticalFolders = true;
        run.scan.FFilters = folderCase.filters;
        run.Run({fixture.Root()}, fixture.Root());
        std::vector<std::string> lines = FolderSetLines(run.tree, fixture.Root());
        // The sets one after the other, an empty line between them, as the command line has them.
        for (std::size_t at = 1; at < lines.size(); ++at) {
            // The step past the inserted blank matters: the header has moved one place on, and
            // without it the loop would meet the same header again and insert blanks without end.
            // Starting at 1 leaves the first set without a blank before it.
            if (lines[at].starts_with("folders"))
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at++), "");
        }
        EXPECT_EQ(lines, folderCase.expected);
    }
}

TEST(IdenticalFolders, AFileThatCouldNotBeOpenedMakesItsFoldersIdenticalToNone)
{
    // Both copies hold the same locked file, so without the failure A and B would be a set of 23 +
    // 6 = 29 bytes. The failure is set for the path in A alone, and deep/, which does not contain
    // the file, is still listed.
    TempTree fixture(Twice(kTree, {File("A/locked", "locked"), File("B/locked", "locked")}));
    test::ScanRun run;
    run.scan.FIdenticalFolders = true;
    run.platform.openFailures[fixture.Path("A/locked")] = platform::OpenStatus::Denied;
    run.Run({fixture.Root()}, fixture.Root());
    EXPECT_EQ(FolderSetLines(run.tree, fixture.Root()),
              (std::vector<std::string>{"folders 15", "  A/deep/", "  B/deep/"}));
}

TEST(IdenticalFolders, AFolderNotEnteredIsIdenticalToNone)
{
    // A folder that is its own ancestor (a bind mount) is not entered: it would look empty.
    TempTree fixture(Twice(kTree, {File("A/loop/status", "x"), Folder("B/loop")}));
    test::ScanRun run;
    run.scan.FIdenticalFolders = true;
    // B/loop really is empty. If the folder skipped in A were taken for an empty one, A and B
    // would wrongly match.
    run.platform.folderAliases[fixture.Path("A/loop")] = fixture.Path("A");
    run.Run({fixture.Root()}, fixture.Root());
    EXPECT_EQ(FolderSetLines(run.tree, fixture.Root()),
              (std::vector<std::string>{"folders 15", "  A/deep/", "  B/deep/"}));
}

TEST(IdenticalFolders, StandBeforeTheFileSetsOfTheirSizeWhichStayAsTheyAre)
{
    // The two mid files have 23 bytes like the folder set, which puts the order at equal size to
    // the test. The big and mid files lie outside A and B.
    TempTree fixture(Twice(kTree, {File("big1", std::string(100, 'b')), File("big2", std::string(100, 'b')),
                                   File("mid1", std::string(23, 'm')), File("mid2", std::string(23, 'm'))}));
    test::ScanRun run;
    run.scan.FIdenticalFolders = true;
    const std::vector<std::string> shape = run.Run({fixture.Root()}, fixture.Root());
    // Sizes fall from top to bottom, and at 23 the folder set, kind 6, stands before the file set.
    // The sets of the files inside A and B are still listed after them.
    EXPECT_EQ(shape, (std::vector<std::string>{"set 100", "  big1", "  big2", "kind 6", "  A [7]", "  B [7]",
                                               "set 23", "  mid1", "  mid2", "set 9", "  A/deep/er/down",
                                               "  B/deep/er/down", "set 8", "  A/top", "  B/top", "set 6",
                                               "  A/deep/beside", "  B/deep/beside"}));
    const FolderSets folderSets(run.tree);
    ASSERT_EQ(folderSets.Sets().size(), 1u);
    const TreeNode& folderSet = *folderSets.Sets().front();
    EXPECT_EQ(folderSet.FirstChild()->data.Size, 23);
    EXPECT_EQ(folderSet.FirstChild()->data.Dir, fixture.Root());
    EXPECT_EQ(folderSet.FirstChild()->data.Name, "A");
    // The three file sets are those of top, down and beside.
    EXPECT_EQ(folderSets.MemberFileSets(folderSet).size(), 3u);
    int covered = 0;
    // Goes over the top level only. The big and mid sets are duplicate groups too but have no file
    // in A or B, so the count stays at three.
    for (const TreeNode* node = run.tree.GetFirst(); node; node = node->NextSibling())
        covered += node->Dummy == nkDupGroup && folderSets.Covers(*node) ? 1 : 0;
    EXPECT_EQ(covered, 3);
    // A path deep inside B leads to the entry of B, the folder that is listed. The root contains A
    // and B but belongs to no set, hence null.
    EXPECT_EQ(folderSets.FolderHolding(fixture.Path("B/deep/er/")), folderSet.FirstChild()->NextSibling());
    EXPECT_EQ(folderSets.FolderHolding(fixture.Root()), nullptr);
}

TEST(IdenticalFolders, AreNotLookedForUnlessAsked)
{
    TempTree fixture(Twice(kTree));
    test::ScanRun run;
    const std::vector<std::string> shape = run.Run({fixture.Root()}, fixture.Root());
    EXPECT_EQ(std::ranges::count(shape, "kind 6"), 0);
    // Three file sets with a header and two files each make nine lines.
    EXPECT_EQ(shape.size(), 9u);
}

TEST(IdenticalFolders, TwoRootsMayBeTheSet)
{
    TempTree fixture(Twice(kTree));
    test::ScanRun run;
    run.scan.FIdenticalFolders = true;
    // The roots are given as B, then A, and the set keeps that order instead of sorting by name.
    run.Run({fixture.Path("B"), fixture.Path("A")}, fixture.Root());
    EXPECT_EQ(FolderSetLines(run.tree, fixture.Root()),
              (std::vector<std::string>{"folders 23", "  B/", "  A/"}));
}

}  // namespace
}  // namespace zwirnel
