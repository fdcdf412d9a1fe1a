// Which folders a command that removed files left empty, and that only those go.
#include "cleanup/emptied_folders.h"

#include "cleanup/protected_folders.h"
#include "platform/platform.h"
#include "support/disk_entry.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

using cleanup::EmptiedFolders;

// Works on real files: a test fills the tree, and EmptyAfter removes some of them and reports each
// one's folder, as a command would.
class EmptiedFoldersTest : public testing::Test {
protected:
    // The folders left empty once the files at the relative paths are gone, relative again.
    std::vector<std::string> EmptyAfter(const std::vector<std::string>& removed,
                                        const std::vector<std::string>& roots)
    {
        EmptiedFolders folders(platform, roots, protectedFolders);
        for (const std::string& path : removed) {
            std::filesystem::remove(tree.Path(path));
            folders.Left(platform::SplitPath(tree.Path(path)).folder);
        }
        std::vector<std::string> empty;
        // Cuts the root's length off the front; the expected "a/b/c/" has no leading separator
        // because Root() ends with one.
        for (const std::string& dir : folders.Empty())
            empty.push_back(dir.substr(tree.Root().size()));
        return empty;
    }

    TempTree tree;
    platform::Platform& platform = platform::NativePlatform();
    cleanup::ProtectedFolders protectedFolders;
};

// Expected paths are written with '/', while the folders come back with the platform's separator.
std::string Native(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = platform::kPathSeparator;
    }
    return path;
}

TEST_F(EmptiedFoldersTest, AChainEmptiedTogetherGoesDeepestFirstUpToTheRoot)
{
    tree.Add(File("a/b/c/f", "x"));
    tree.Add(File("a/b/g", "x"));
    tree.Add(File("h", "x"));
    // Without f, c is empty; without c and g, b is; without b, a is. Children come before parents
    // because a folder can only be removed once it is empty. With h gone the root is empty too,
    // yet it is not in the list.
    EXPECT_EQ(EmptyAfter({"a/b/c/f", "a/b/g", "h"}, {tree.Root()}),
              (std::vector<std::string>{Native("a/b/c/"), Native("a/b/"), Native("a/")}));
}

TEST_F(EmptiedFoldersTest, AFolderThatHoldsAnythingStaysAndSoDoItsParents)
{
    struct Case {
        const char* what;
        TreeEntry left;
    };
    const Case cases[] = {
        {"a file the scan left out", File("a/b/notes.tmp", "x")},
        {"a hidden file", File("a/b/.hidden", "")},
#ifndef _WIN32
        // Wine does not list the links CreateSymbolicLinkW makes; Windows lists them.
        {"a link", Symlink("a/b/link", "../../outside")},
#endif
        {"a folder that was empty before", Folder("a/b/empty")},
    };
    // The target of the link case, so that link is not a dangling one.
    tree.Add(File("outside", "x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree.Add(File("a/b/f", "x"));
        tree.Add(c.left);
        EXPECT_TRUE(EmptyAfter({"a/b/f"}, {tree.Root()}).empty());
        // Clears what this case left, or it would keep the folder filled in the next one.
        std::filesystem::remove_all(tree.Path("a"));
    }
}

TEST_F(EmptiedFoldersTest, NoRootGivenNorAFolderOutsideOrProtectedIsOffered)
{
    // Each file empties a folder that must not be offered: a root, a root inside another root, a
    // protected folder and one under no root.
    tree.Add(File("root/f", "x"));
    tree.Add(File("root/sub/f", "x"));
    tree.Add(File("root/kept/f", "x"));
    tree.Add(File("outside/f", "x"));
    protectedFolders.Add(tree.Path("root/kept"));
    // The root given twice, once as itself and once with a second root inside it.
    EXPECT_TRUE(EmptyAfter({"root/f", "root/sub/f", "root/kept/f", "outside/f"},
                           {tree.Path("root"), tree.Path("root/sub/")})
                    .empty());
}

TEST_F(EmptiedFoldersTest, OnlyFoldersStillEmptyGo)
{
    tree.Add(File("a/f", "x"));
    tree.Add(File("b/f", "x"));
    EmptiedFolders folders(platform, {tree.Root()}, protectedFolders);
    for (const char* path : {"a/f", "b/f"}) {
        std::filesystem::remove(tree.Path(path));
        folders.Left(platform::SplitPath(tree.Path(path)).folder);
    }
    // The list is taken while both folders are empty. The file added to b afterwards shows that
    // Remove goes by the disk at the time of removal and counts only the folders that went.
    const std::vector<std::string> empty = folders.Empty();
    ASSERT_EQ(empty.size(), 2u);
    tree.Add(File("b/new", "saved meanwhile"));
    EXPECT_EQ(EmptiedFolders::Remove(platform, empty), 1u);
    EXPECT_FALSE(Exists(tree.Path("a")));
    EXPECT_TRUE(Exists(tree.Path("b/new")));
}

}  // namespace
}  // namespace zwirnel::test
