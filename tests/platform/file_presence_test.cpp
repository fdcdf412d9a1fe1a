#include "platform/file_presence.h"

#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace zwirnel::platform {
namespace {

using test::File;
using test::Folder;
using test::TempTree;

struct PresenceCase {
    std::string path;
    bool present;
};

TEST(FilePresentTest, CountsEntriesThatAreNotFolders)
{
    TempTree tree({File("file", "x"), Folder("folder")});
    const PresenceCase cases[] = {
        {"file", true},
        {"folder", false},
        {"folder/", false},
        {"missing", false},
        {"missing-folder/file", false},
        {"file/under-a-file", false},
        // Windows takes these for a pattern, which "file" would match.
        {"fil*", false},
        {"fil?", false},
        {"fil<", false},
        {"file\"", false},
    };
    for (const PresenceCase& entry : cases)
        EXPECT_EQ(FilePresent(tree.Path(entry.path)), entry.present) << entry.path;
}

// The fallback for attributes that cannot be read: only a plain file found by its own name counts.
TEST(FindPlainFileTest, FindsOnlyPlainFilesByTheirOwnName)
{
    TempTree tree({File("file", "x"), Folder("folder"), File("folder/inner", "y")});
    const PresenceCase cases[] = {
        {"file", true},          {"folder/inner", true}, {"folder", false},       {"missing", false},
        {"missing/file", false}, {"fil*", false},        {"folder/inn?r", false},
    };
    for (const PresenceCase& entry : cases)
        EXPECT_EQ(FindPlainFile(tree.Path(entry.path)), entry.present) << entry.path;
}

// Linux refuses paths this long, and Windows without its long form, which is one of the failures
// that do not mean the entry is missing. Wine keeps to Linux's limit for a whole path, so the
// chain is only a little past PATH_MAX there.
TEST(FilePresentTest, FindsEntriesPastPathMax)
{
    TempTree tree;
    const std::string deepest = test::MakeFolderChain(tree.Root(), PATH_MAX / 20, "folder-of-a-deep-chain");
    ASSERT_GT(deepest.size(), std::size_t{PATH_MAX});
    tree.Add(File(deepest.substr(tree.Root().size()) + "leaf", "leaf"));
    tree.Add(Folder(deepest.substr(tree.Root().size()) + "sub"));

    EXPECT_TRUE(FilePresent(deepest + "leaf"));
    EXPECT_FALSE(FilePresent(deepest + "sub"));
    EXPECT_FALSE(FilePresent(deepest + "missing"));
}

}  // namespace
}  // namespace zwirnel::platform
