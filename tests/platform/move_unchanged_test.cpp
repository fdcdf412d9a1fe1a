// Moving a listed file below a folder of the user's: renamed on its own file system, copied,
// compared and then deleted on another one, never over a file, and never lost on a failure.
#include "platform/posix/posix_platform.h"
#include "private_tmpfs.h"
#include "recorded_files.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zwirnel::platform {
namespace {

using test::Content;
using test::EntriesIn;
using test::Exists;
using test::File;
using test::Folder;
using test::RecordedNow;
using test::RunWithTmpfsAt;
using test::Symlink;
using test::TempTree;

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The moved file at its new place, with its bytes, modification time and mode.
void ExpectMoved(const std::string& from, const std::string& to, const std::string& content,
                 const struct stat& before)
{
    EXPECT_FALSE(Exists(from));
    EXPECT_EQ(Content(to), content);
    const struct stat after = StatOf(to);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST(MoveUnchangedFileTest, OnItsFileSystemTheFileIsRenamedBelowTheTarget)
{
    TempTree tree({File("data/a/f", "12345", 0640), Folder("target")});
    const RecordedFile file = RecordedNow(tree.Path("data/a/f"));
    const struct stat before = StatOf(file.path);
    posix::PosixPlatform platform;
    bool asked = false;

    const ChangeResult result = platform.MoveUnchangedFile(file, tree.Path("target"), "data/a/f", [&] {
        asked = true;
        return true;
    });
    EXPECT_EQ(result.outcome, ChangeOutcome::Done);
    EXPECT_TRUE(asked);
    ExpectMoved(file.path, tree.Path("target/data/a/f"), "12345", before);
    EXPECT_EQ(StatOf(tree.Path("target/data/a/f")).st_ino, file.identity.inode);  // the file itself
    EXPECT_EQ(StatOf(tree.Path("target/data")).st_mode & 0777, 0700u);
}

TEST(MoveUnchangedFileTest, NothingIsReplacedChangedMovedOrLeftBehind)
{
    struct Case {
        const char* what;
        const char* already;  // at the target beforehand, or nullptr
        bool changed;
        bool confirmed;
        ChangeOutcome outcome;
    };
    const Case cases[] = {
        {"a file at the target", "target/a/f", false, true, ChangeOutcome::TargetTaken},
        {"a folder at the target", "target/a/f/x", false, true, ChangeOutcome::TargetTaken},
        {"changed since the walk", nullptr, true, true, ChangeOutcome::NotRecorded},
        {"the kept copy gone meanwhile", nullptr, false, false, ChangeOutcome::Refused},
    };
    posix::PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/f", "12345"), Folder("target")});
        if (c.already)
            tree.Add(File(c.already, "other"));
        RecordedFile file = RecordedNow(tree.Path("a/f"));
        if (c.changed)
            ++file.size;
        const ChangeResult result =
            platform.MoveUnchangedFile(file, tree.Path("target"), "a/f", [&] { return c.confirmed; });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(Content(tree.Path("a/f")), "12345");
        if (c.already) {
            EXPECT_EQ(Content(tree.Path(c.already)), "other");
        } else {
            EXPECT_FALSE(Exists(tree.Path("target/a/f")));
        }
        // Put back, the file has a new change time, which the next command compares with.
        EXPECT_EQ(result.now.has_value(), c.outcome == ChangeOutcome::Refused);
        if (result.now) {
            EXPECT_EQ(result.now->times.changedNs, RecordedNow(tree.Path("a/f")).identity.times.changedNs);
        }
    }
}

// A link below the target, planted by someone who may write there, leads nowhere.
TEST(MoveUnchangedFileTest, NoLinkBelowTheTargetIsFollowed)
{
    TempTree tree(
        {File("a/f", "12345"), Folder("target"), Folder("elsewhere"), Symlink("target/a", "../elsewhere")});
    const RecordedFile file = RecordedNow(tree.Path("a/f"));
    EXPECT_EQ(posix::PosixPlatform().MoveUnchangedFile(file, tree.Path("target"), "a/f", {}).outcome,
              ChangeOutcome::Failed);
    EXPECT_EQ(Content(file.path), "12345");
    EXPECT_EQ(EntriesIn(tree.Path("elsewhere")), 0u);
}

TEST(MoveUnchangedFileTest, AnUnwritableTargetKeepsTheFile)
{
    const TempTree tree({File("a/f", "12345"), Folder("target/a"), Folder("target", 0555)});
    const RecordedFile file = RecordedNow(tree.Path("a/f"));
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            // Neither the folder on the way can be made nor the file renamed into the one there.
            posix::PosixPlatform platform;
            const bool refused = platform.MoveUnchangedFile(file, tree.Path("target"), "b/f", {}).outcome ==
                                     ChangeOutcome::Failed &&
                                 platform.MoveUnchangedFile(file, tree.Path("target"), "f", {}).outcome ==
                                     ChangeOutcome::Failed;
            std::exit(refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(Content(file.path), "12345");
    EXPECT_EQ(EntriesIn(tree.Path("target")), 1u);
}

// A tmpfs beside the disk: the file is copied there, compared, made durable, and only then
// deleted; a copy that cannot be finished goes, and the file stays.
TEST(MoveUnchangedFileTest, ToAnotherFileSystemTheFileIsCopiedComparedAndThenDeleted)
{
    TempTree tree({File("a/f", std::string(300'000, 'x') + "end", 0604),
                   File("a/big", std::string(200'000, 'b')), File("a/g", "12345"), Folder("volume")});
    const bool ran = RunWithTmpfsAt(
        tree.Path("volume"),
        [&] {
            posix::PosixPlatform platform;
            const RecordedFile file = RecordedNow(tree.Path("a/f"));
            const struct stat before = StatOf(file.path);
            EXPECT_EQ(platform.MoveUnchangedFile(file, tree.Path("volume"), "a/f", {}).outcome,
                      ChangeOutcome::Copied);
            ExpectMoved(file.path, tree.Path("volume/a/f"), std::string(300'000, 'x') + "end", before);

            // The volume holds 400 KB: the second file does not fit beside the first.
            const RecordedFile big = RecordedNow(tree.Path("a/big"));
            EXPECT_EQ(platform.MoveUnchangedFile(big, tree.Path("volume"), "a/big", {}).outcome,
                      ChangeOutcome::Failed);
            EXPECT_EQ(Content(big.path), std::string(200'000, 'b'));
            EXPECT_FALSE(Exists(tree.Path("volume/a/big")));

            // The kept copy gone while the copy waited: the copy goes, the file stays.
            const RecordedFile small = RecordedNow(tree.Path("a/g"));
            EXPECT_EQ(
                platform.MoveUnchangedFile(small, tree.Path("volume"), "a/g", [] { return false; }).outcome,
                ChangeOutcome::Refused);
            EXPECT_EQ(Content(small.path), "12345");
            EXPECT_FALSE(Exists(tree.Path("volume/a/g")));
        },
        "size=400k,mode=0755");
    if (!ran)
        GTEST_SKIP() << "this system refuses a private mount namespace with a tmpfs";
}

TEST(RemoveEmptyFolderTest, RemovesOnlyAnEmptyFolder)
{
    TempTree tree({Folder("empty"), File("full/.hidden", ""), Folder("real"), Symlink("link", "real")});
    posix::PosixPlatform platform;
    EXPECT_TRUE(platform.RemoveEmptyFolder(tree.Path("empty/")));
    EXPECT_FALSE(Exists(tree.Path("empty")));
    EXPECT_FALSE(platform.RemoveEmptyFolder(tree.Path("full/")));
    EXPECT_FALSE(platform.RemoveEmptyFolder(tree.Path("link/")));
    EXPECT_TRUE(Exists(tree.Path("full/.hidden")));
    EXPECT_TRUE(Exists(tree.Path("link")));
    EXPECT_TRUE(Exists(tree.Path("real")));
}

TEST(AppendToFileTest, AppendsAndNeverWritesThroughALink)
{
    TempTree tree({File("other", "mine"), Symlink("list", "other")});
    posix::PosixPlatform platform;
    EXPECT_TRUE(platform.AppendToFile(tree.Root(), "new", "one\n"));
    EXPECT_TRUE(platform.AppendToFile(tree.Root(), "new", std::string("two\0", 4)));
    EXPECT_EQ(Content(tree.Path("new")), std::string("one\ntwo\0", 8));
    EXPECT_FALSE(platform.AppendToFile(tree.Root(), "list", "x"));
    EXPECT_EQ(Content(tree.Path("other")), "mine");
}

}  // namespace
}  // namespace zwirnel::platform
