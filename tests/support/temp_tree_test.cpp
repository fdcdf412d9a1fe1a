/*
 * Tests a TempTree's two promises: its destructor removes whatever was built, and an entry that
 * cannot be made throws. Inner scopes end the tree's life, so the checks look at what is left on
 * disk.
 */
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace zwirnel::test {
namespace {

bool Exists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow a link, so a dangling one still counts as there.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

TEST(TempTreeTest, RemovesReadOnlyAndDeepTreesWithoutFollowingLinks)
{
    TempTree outside({File("keep/precious", "data")});
    std::string root;
    {
        // Neither mode has a write bit, which on Windows makes both files read-only.
        TempTree tree({File("locked/file", "x", 0444), File("locked/shut", "x", 0)});
        root = tree.Root();
        // Three times PATH_MAX: Wine keeps to Linux's limit of 4096 bytes for a whole path.
        const std::string deepest =
            MakeFolderChain(tree.Root(), 3 * PATH_MAX / 25, "a-folder-of-a-deep-chain");
        ASSERT_GT(deepest.size(), 2u * PATH_MAX);
        tree.Add(File(deepest.substr(root.size()) + "leaf", "leaf"));
        // A failed link is reported without leaving the test, so the removal checks below still
        // run.
        try {
            tree.Add(Symlink("to-outside-folder", outside.Path("keep")));
            tree.Add(Symlink("to-outside-file", outside.Path("keep/precious")));
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
        }
    }
    EXPECT_FALSE(Exists(root));
    EXPECT_TRUE(Exists(outside.Path("keep/precious")));
}

TEST(TempTreeTest, FailsLoudlyOnImpossibleEntries)
{
    TempTree tree({File("file", "x")});
    EXPECT_THROW(tree.Add(File("file", "again")), std::runtime_error);
    EXPECT_THROW(tree.Add(File("file/below", "x")), std::runtime_error);
    EXPECT_THROW(tree.Add(HardLink("link", "missing")), std::runtime_error);
    // The tail has 4 bytes, the file only 2.
    EXPECT_THROW(tree.Add(Sparse("sparse", 2, "tail")), std::runtime_error);
}

}  // namespace
}  // namespace zwirnel::test
