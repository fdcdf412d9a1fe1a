#include "platform/file_presence.h"

#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace zwirnel::platform {
namespace {

using test::File;
using test::Folder;
using test::Symlink;
using test::TempTree;

TEST(FilePresentTest, CountsEntriesThatAreNotFolders)
{
    TempTree tree({
        File("file", "x"),
        Folder("folder"),
        Symlink("link-to-file", "file"),
        Symlink("link-to-folder", "folder"),
        Symlink("dangling-link", "nowhere"),
    });
    const struct {
        std::string path;
        bool present;
    } cases[] = {
        {"file", true},
        {"folder", false},
        {"folder/", false},
        {"missing", false},
        {"missing-folder/file", false},
        {"file/under-a-file", false},
        {"link-to-file", true},
        {"link-to-folder", false},
        {"dangling-link", true},  // the link itself can still be deleted
    };
    for (const auto& entry : cases)
        EXPECT_EQ(FilePresent(tree.Path(entry.path)), entry.present) << entry.path;
}

// The kernel refuses paths this long, which is one of the failures that do not mean the
// entry is missing: the search of the parent folder must still find it.
TEST(FilePresentTest, FindsEntriesPastPathMaxByReadingTheirFolder)
{
    TempTree tree;
    const std::string deepest = test::MakeFolderChain(tree.Root(), 300, "folder-of-a-deep-chain");
    ASSERT_GT(deepest.size(), std::size_t{PATH_MAX});
    tree.Add(File(deepest.substr(tree.Root().size()) + "leaf", "leaf"));
    tree.Add(Folder(deepest.substr(tree.Root().size()) + "sub"));

    EXPECT_TRUE(FilePresent(deepest + "leaf"));
    EXPECT_FALSE(FilePresent(deepest + "sub"));
    EXPECT_FALSE(FilePresent(deepest + "missing"));
}

TEST(FilePresentTest, FindsFilesInAFolderThatCannotBeSearched)
{
    TempTree tree({File("locked/file", "x"), Folder("locked/sub"), Folder("locked", 0644)});
    // Each answer is one bit of the child's exit status.
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            std::exit((FilePresent(tree.Path("locked/file")) ? 1 : 0) |
                      (FilePresent(tree.Path("locked/sub")) ? 2 : 0) |
                      (FilePresent(tree.Path("locked/missing")) ? 4 : 0));
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace zwirnel::platform
