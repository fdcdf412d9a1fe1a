// Where "In Ordner verschieben..." puts a file, what its list records, and that the list's
// line of shell in the README puts every file back.
#include "cleanup/move_target.h"

#include "cleanup/removal.h"
#include "cleanup_fixture.h"
#include "support/disk_entry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zwirnel::test {
namespace {

using cleanup::EntryOutcome;
using cleanup::MovedPath;
using cleanup::Removal;

TEST(MovedPathTest, TheWholeFormerPathGoesBelowTheTarget)
{
    struct Case {
        const char* path;
        const char* below;
    };
#ifdef _WIN32
    const Case cases[] = {
        {"C:\\a\\f", "C\\a\\f"},
        {"\\\\?\\D:\\x\\y", "D\\x\\y"},
        {"\\\\server\\share\\f", "UNC\\server\\share\\f"},
        {"\\\\?\\UNC\\server\\share\\f", "UNC\\server\\share\\f"},
    };
#else
    const Case cases[] = {{"/data/a/f", "data/a/f"}, {"//data/f", "data/f"}, {"/f", "f"}};
#endif
    for (const Case& c : cases)
        EXPECT_EQ(MovedPath(c.path), c.below) << c.path;
}

TEST(MoveListLineTest, EachPathEndsInANulByteAndThePairInALineBreak)
{
    EXPECT_EQ(cleanup::MoveListLine("/a/x\ny", "/t/a/x\ny"), std::string("/a/x\ny\0/t/a/x\ny\0\n", 17));
}

#ifndef _WIN32
std::string ContentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The loop of the README, run by bash on a list with a name that holds a line break and a
// blank and one that begins with a dash; a file that took an old name meanwhile stays.
TEST(MoveListLineTest, TheReadmesLoopPutsTheFilesBack)
{
    TempTree tree({File("target/a/b c\nd", "one"), File("target/a/-e", "two"), File("target/x", "three"),
                   File("x", "taken")});
    std::string list;
    for (const char* name : {"a/b c\nd", "a/-e", "x"})
        list += cleanup::MoveListLine(tree.Path(name), tree.Path(std::string("target/") + name));
    std::ofstream(tree.Path("target/zwirnel-verschoben.lst"), std::ios::binary) << list;
    // The line as the README gives it, run in the target folder.
    std::ofstream(tree.Path("restore.sh")) << "while IFS= read -r -d '' alt && IFS= read -r -d '' neu && "
                                              "read -r; do mkdir -p -- \"${alt%/*}/\" && "
                                              "mv -n -- \"$neu\" \"$alt\"; done < zwirnel-verschoben.lst\n";
    ASSERT_EQ(std::system(("cd '" + tree.Path("target") + "' && bash ../restore.sh").c_str()), 0);
    EXPECT_EQ(ContentOf(tree.Path("a/b c\nd")), "one");
    EXPECT_EQ(ContentOf(tree.Path("a/-e")), "two");
    EXPECT_EQ(ContentOf(tree.Path("x")), "taken");
    EXPECT_EQ(ContentOf(tree.Path("target/x")), "three");
}
#endif

using MoveTest = CleanupTest;

// The same rule as a deletion: a set keeps a copy on its old place unless the user allows
// otherwise, and a protected entry never moves.
TEST_F(MoveTest, AMoveKeepsTheLastCopyInPlaceUnlessAllowed)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("p/c", "hello"),
                    test::Folder("target")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b", "p/c"});
    protectedFolders.Add(files.Path("p"));
    Removal removal(scanned, set, protectedFolders);
    EXPECT_EQ(removal.MoveTo(*set[2], files.Path("target")), EntryOutcome::Failed);
    EXPECT_TRUE(Exists(files.Path("p/c")));
    // The protected entry is the kept copy: both others may go.
    EXPECT_EQ(removal.MoveTo(*set[0], files.Path("target")), EntryOutcome::Moved);
    EXPECT_TRUE(Exists(files.Path("target/" + MovedPath(files.Path("a")))));

    protectedFolders.Clear();
    Removal unprotected(scanned, {set[1], set[2]}, protectedFolders);
    EXPECT_EQ(unprotected.MoveTo(*set[1], files.Path("target")), EntryOutcome::Failed);
    EXPECT_TRUE(Exists(files.Path("b")));
}

}  // namespace
}  // namespace zwirnel::test
