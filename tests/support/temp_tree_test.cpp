#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace zwirnel::test {
namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

TEST(TempTreeTest, RemovesLockedAndDeepTreesWithoutFollowingLinks)
{
    TempTree outside({File("keep/precious", "data")});
    std::string root;
    {
        TempTree tree({
            File("locked/file", "x", 0),
            Folder("locked", 0),
            Symlink("to-outside-folder", outside.Path("keep")),
            Symlink("to-outside-file", outside.Path("keep/precious")),
            Fifo("pipe"),
        });
        root = tree.Root();
        const std::string deepest = MakeFolderChain(tree.Root(), 400, "a-folder-of-a-deep-chain");
        ASSERT_GT(deepest.size(), 2u * PATH_MAX);
        tree.Add(File(deepest.substr(root.size()) + "leaf", "leaf"));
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
    EXPECT_THROW(tree.Add(Sparse("sparse", 2, "tail")), std::runtime_error);
}

}  // namespace
}  // namespace zwirnel::test
