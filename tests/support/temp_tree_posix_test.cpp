/*
 * Checks that destroying a TempTree removes a folder of mode 0 that holds a file, and a fifo
 * beside it.
 */
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace zwirnel::test {
namespace {

TEST(TempTreeTest, RemovesLockedFoldersAndFifos)
{
    std::string root;
    {
        TempTree tree({File("locked/file", "x", 0), Folder("locked", 0), Fifo("pipe")});
        root = tree.Root();
    }
    struct stat info {};
    EXPECT_NE(::lstat(root.c_str(), &info), 0);
}

}  // namespace
}  // namespace zwirnel::test
