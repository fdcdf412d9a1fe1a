// Moving a listed file below a folder of the user's on Windows, through the checked handle; the
// list of what moved; and the removal of an empty folder only.
#include "../listing_helpers.h"
#include "platform/win32/win32_platform.h"
#include "support/disk_entry.h"
#include "support/listed_entry.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zwirnel::platform::win32 {
namespace {

using zwirnel::test::Exists;
using zwirnel::test::File;
using zwirnel::test::Folder;
using zwirnel::test::ListedEntry;
using zwirnel::test::TempTree;

// The record is a snapshot taken from a listing, so it has to be made before the move.
// MoveUnchangedFile gets the file's identity and size as they stood at this moment.
RecordedFile Recorded(Win32Platform& platform, const std::string& path)
{
    const DirListing::Entry entry = ListedEntry(platform, path);
    return {.path = path, .identity = entry.identity, .size = entry.size};
}

std::string Content(Win32Platform& platform, const std::string& path)
{
    // The listed size serves twice, as the size OpenForCompare expects and as the number of bytes
    // to read.
    const std::int64_t size = ListedEntry(platform, path).size;
    // The handle belongs to the temporary open result, which lives until this whole return
    // expression ends, so it is still open while ReadText reads.
    return test::ReadText(platform, platform.OpenForCompare(path, size).handle, 0,
                          static_cast<std::size_t>(size));
}

TEST(Win32MoveTest, TheFileMovesBelowTheTargetAndNeverOverAFile)
{
    // The target already holds C/a/g but no C/a/f, so the same kind of move succeeds for f and
    // meets a taken name for g.
    TempTree tree({File("C/a/f", "12345"), File("C/a/g", "67890"), File("target/C/a/g", "there first"),
                   Folder("target")});
    Win32Platform platform;
    const RecordedFile f = Recorded(platform, tree.Path("C/a/f"));
    // The callback raises the count and answers true, so the count shows how often consent was
    // asked for and the answer lets the move go on.
    int asked = 0;
    EXPECT_EQ(
        platform.MoveUnchangedFile(f, tree.Path("target"), "C\\a\\f", [&] { return ++asked > 0; }).outcome,
        ChangeOutcome::Done);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(Exists(f.path));
    EXPECT_EQ(Content(platform, tree.Path("target/C/a/f")), "12345");

    const RecordedFile g = Recorded(platform, tree.Path("C/a/g"));
    EXPECT_EQ(platform.MoveUnchangedFile(g, tree.Path("target"), "C\\a\\g", {}).outcome,
              ChangeOutcome::TargetTaken);
    // A taken target must leave both files as they were, so the contents differ on purpose:
    // "67890" at the source, "there first" at the target.
    EXPECT_EQ(Content(platform, g.path), "67890");
    EXPECT_EQ(Content(platform, tree.Path("target/C/a/g")), "there first");

    // The kept copy gone meanwhile: the file returns, with the change time the renames gave it.
    const ChangeResult refused =
        platform.MoveUnchangedFile(g, tree.Path("target"), "x\\g", [] { return false; });
    EXPECT_EQ(refused.outcome, ChangeOutcome::Refused);
    EXPECT_EQ(Content(platform, g.path), "67890");
    EXPECT_FALSE(Exists(tree.Path("target/x/g")));
}

// Under Wine a folder on another Linux file system (a tmpfs) is another volume to Windows.
TEST(Win32MoveTest, ToAnotherVolumeTheFileIsCopiedComparedAndThenDeleted)
{
    TempTree tree({File("a/f", std::string(100'000, 'x'))});
    Win32Platform platform;
    FileIdentity here;
    FileIdentity there;
    const std::string shm = "Z:\\dev\\shm\\";
    // The devices are compared last because `here` and `there` are filled by the two calls before.
    // On one volume the move would be a plain rename and the copying would go untested.
    if (!platform.DirectoryIdentity(shm, there) || !platform.DirectoryIdentity(tree.Root(), here) ||
        here.device == there.device)
        GTEST_SKIP() << "no folder on another volume (Wine's Z:\\dev\\shm)";
    // The inode of the tree's root goes into the name so that runs with different trees do not
    // meet in the shared folder.
    const std::string name = "zwirnel-move-test-" + std::to_string(here.inode);
    const RecordedFile f = Recorded(platform, tree.Path("a/f"));
    EXPECT_EQ(platform.MoveUnchangedFile(f, shm, name + "\\f", {}).outcome, ChangeOutcome::Copied);
    EXPECT_FALSE(Exists(f.path));
    EXPECT_EQ(Content(platform, shm + name + "\\f"), std::string(100'000, 'x'));
    // The copy lies outside the temporary tree, so the tree's own clean-up does not reach it.
    std::filesystem::remove_all(std::filesystem::path(shm + name));
}

TEST(Win32MoveTest, AnEmptyFolderGoesAndOneThatHoldsAnythingStays)
{
    // The file in "full" is empty and has a leading dot, so neither a zero size nor a
    // hidden-looking name may make the folder count as empty.
    TempTree tree({Folder("empty"), File("full/.hidden", "")});
    Win32Platform platform;
    EXPECT_TRUE(platform.RemoveEmptyFolder(tree.Path("empty/")));
    EXPECT_FALSE(Exists(tree.Path("empty")));
    EXPECT_FALSE(platform.RemoveEmptyFolder(tree.Path("full/")));
    EXPECT_TRUE(Exists(tree.Path("full/.hidden")));
}

TEST(Win32MoveTest, TheListIsAppendedTo)
{
    TempTree tree;
    Win32Platform platform;
    EXPECT_TRUE(platform.AppendToFile(tree.Root(), "list", "one\n"));
    // The length is given because a string built from the bare literal would end before the NUL.
    // Four bytes for each call make the eight compared below.
    EXPECT_TRUE(platform.AppendToFile(tree.Root(), "list", std::string("two\0", 4)));
    EXPECT_EQ(Content(platform, tree.Path("list")), std::string("one\ntwo\0", 8));
}

}  // namespace
}  // namespace zwirnel::platform::win32
