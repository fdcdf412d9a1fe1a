#include "scan/folder_sets.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;
using test::TreeEntry;

// The folder sets of a scan of `entries` with their folders below the fixture's root.
std::vector<std::vector<std::string>> FolderSetsOf(const std::vector<TreeEntry>& entries)
{
    TempTree fixture(entries);
    test::ScanRun run;
    run.scan.FIdenticalFolders = true;
    run.Run({fixture.Root()}, fixture.Root());
    std::vector<std::vector<std::string>> sets;
    const FolderSets folderSets(run.tree);
    for (const TreeNode* set : folderSets.Sets()) {
        sets.emplace_back();
        for (const TreeNode* folder = set->FirstChild(); folder; folder = folder->NextSibling())
            sets.back().push_back(FolderEntryPath(*folder).substr(fixture.Root().size()));
    }
    return sets;
}

const std::vector<TreeEntry> kBoth = {File("A/f", "first"), File("A/s/g", "second"), File("B/f", "first"),
                                      File("B/s/g", "second")};

std::vector<TreeEntry> BothWith(std::vector<TreeEntry> extra)
{
    std::vector<TreeEntry> entries = kBoth;
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

TEST(IdenticalFoldersOnPosix, ALinkOrAPipeInOneMakesItIdenticalToNone)
{
    EXPECT_EQ(FolderSetsOf(kBoth), (std::vector<std::vector<std::string>>{{"A/", "B/"}}));
    // The same link in both is still not looked at, so neither folder is known to be a copy.
    for (const auto& extra :
         {std::vector<TreeEntry>{test::Symlink("A/s/l", "g")},
          std::vector<TreeEntry>{test::Symlink("A/s/l", "g"), test::Symlink("B/s/l", "g")},
          std::vector<TreeEntry>{test::Fifo("A/s/p")}})
        EXPECT_TRUE(FolderSetsOf(BothWith(extra)).empty()) << extra.front().path;
}

TEST(IdenticalFoldersOnPosix, ATreeOfHardLinksOfAnotherIsNoCopy)
{
    EXPECT_TRUE(FolderSetsOf({File("A/f", "first"), File("A/s/g", "second"), test::HardLink("B/f", "A/f"),
                              test::HardLink("B/s/g", "A/s/g")})
                    .empty());
    // Beside a real copy, the links' folder is left out: its files are other paths of files listed.
    EXPECT_EQ(FolderSetsOf(BothWith({test::HardLink("C/f", "A/f"), test::HardLink("C/s/g", "A/s/g")})),
              (std::vector<std::vector<std::string>>{{"A/", "B/"}}));
}

TEST(IdenticalFoldersOnPosix, NamesThatAreNotUtf8AreComparedByTheirBytes)
{
    // C's folder has another name than A's and B's, so C is none of theirs; what it holds is.
    EXPECT_EQ(FolderSetsOf({File("A/\xff/f\xfe", "first"), File("B/\xff/f\xfe", "first"),
                            File("C/\xfe/f\xfe", "first")}),
              (std::vector<std::vector<std::string>>{{"A/", "B/"}, {"A/\xff/", "B/\xff/", "C/\xfe/"}}));
}

}  // namespace
}  // namespace zwirnel
