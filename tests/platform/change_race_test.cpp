// Another program saving a file under the entry's name at the worst moment: between the check
// and the change, and while the command asks. This test program puts its own renameat2 and
// linkat in place of the C library's, so that the platform's calls make the swap exactly there.
#include "listing_helpers.h"
#include "platform/posix/posix_platform.h"
#include "recorded_files.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace {

// Run once by the next call, before the system call itself.
std::function<void()> beforeRename;
std::function<void()> beforeLink;
// As a file system without them (NFS): renameat2 refuses every flag.
bool renameFlagsRefused = false;

void RunOnce(std::function<void()>& hook)
{
    if (hook)
        std::exchange(hook, {})();
}

}  // namespace

extern "C" int renameat2(int oldFolder, const char* oldName, int newFolder, const char* newName,
                         unsigned int flags) noexcept
{
    RunOnce(beforeRename);
    if (flags != 0 && renameFlagsRefused) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldName, newFolder, newName, flags));
}

extern "C" int linkat(int oldFolder, const char* oldName, int newFolder, const char* newName,
                      int flags) noexcept
{
    RunOnce(beforeLink);
    return static_cast<int>(::syscall(SYS_linkat, oldFolder, oldName, newFolder, newName, flags));
}

namespace zwirnel::platform {
namespace {

using posix::PosixPlatform;
using test::Content;
using test::EntriesIn;
using test::File;
using test::RecordedNow;
using test::SaveAnew;
using test::StatxOf;
using test::TempTree;

class ChangeRaceTest : public testing::Test {
protected:
    void TearDown() override
    {
        beforeRename = {};
        beforeLink = {};
        renameFlagsRefused = false;
    }

    // The one entry of the folder that is not `name`: what a command left under a private name.
    static std::string OtherEntry(const std::string& folder, const std::string& name)
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename() != name)
                return entry.path().string();
        }
        return {};
    }

    TempTree tree{{File("kept", "12345"), File("d/file", "12345")}};
    const std::string path = tree.Path("d/file");
    const RecordedFile file = RecordedNow(path);
    const RecordedFile kept = RecordedNow(tree.Path("kept"));
    PosixPlatform platform;
};

TEST_F(ChangeRaceTest, AFileSavedBetweenTheCheckAndTheDeletionStays)
{
    beforeRename = [&] { SaveAnew(path, "saved"); };
    EXPECT_EQ(platform.DeleteUnchangedFile(file, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(Content(path), "saved");
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
}

TEST_F(ChangeRaceTest, AFileSavedBetweenTheCheckAndTheLinkStays)
{
    beforeRename = [&] { SaveAnew(path, "saved"); };
    EXPECT_EQ(platform.ReplaceByHardLink(file, kept, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(Content(path), "saved");
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
    EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
}

TEST_F(ChangeRaceTest, AKeptCopySavedAnewBeforeTheLinkIsNotLinkedTo)
{
    beforeLink = [&] { SaveAnew(kept.path, "12345"); };
    EXPECT_EQ(platform.ReplaceByHardLink(file, kept, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(StatxOf(path).stx_ino, file.identity.inode);
    EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
}

// While the file is aside, its name is free for another program's save: the saved file stays
// whatever the answer, and a refused file that cannot go back stays under its private name.
TEST_F(ChangeRaceTest, AFileSavedWhileTheDeletionAsksStays)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        TempTree own({File("file", "12345")});
        const RecordedFile recorded = RecordedNow(own.Path("file"));
        const auto saveThenAnswer = [&] {
            SaveAnew(recorded.path, "saved");
            return answer;
        };
        const ChangeOutcome outcome = platform.DeleteUnchangedFile(recorded, saveThenAnswer).outcome;
        EXPECT_EQ(outcome, answer ? ChangeOutcome::Done : ChangeOutcome::Failed);
        EXPECT_EQ(Content(recorded.path), "saved");
        EXPECT_EQ(EntriesIn(own.Root()), answer ? 1u : 2u);
        if (!answer) {
            const std::string aside = OtherEntry(own.Root(), "file");
            EXPECT_EQ(Content(aside), "12345");
            DirListing listing;
            ASSERT_TRUE(platform.ListDirectory(own.Root(), listing));
            const auto* entry = test::FindEntry(listing, std::filesystem::path(aside).filename().string());
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->type, EntryType::RegularFile);
        }
    }
}

TEST_F(ChangeRaceTest, AFileSavedWhileTheLinkAsksStays)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        TempTree own({File("kept", "12345"), File("file", "12345")});
        const RecordedFile recorded = RecordedNow(own.Path("file"));
        const auto saveThenAnswer = [&] {
            SaveAnew(recorded.path, "saved");
            return answer;
        };
        const ChangeOutcome outcome =
            platform.ReplaceByHardLink(recorded, RecordedNow(own.Path("kept")), saveThenAnswer).outcome;
        EXPECT_EQ(outcome, ChangeOutcome::Failed);
        EXPECT_EQ(Content(recorded.path), "saved");
        EXPECT_EQ(StatxOf(own.Path("kept")).stx_nlink, 1u);
        // The file the link was to replace is the only name of its data under the private one.
        EXPECT_EQ(EntriesIn(own.Root()), 3u);
        for (const auto& entry : std::filesystem::directory_iterator(own.Root())) {
            const std::string name = entry.path().filename().string();
            if (name != "kept" && name != "file") {
                EXPECT_EQ(StatxOf(entry.path().string()).stx_ino, recorded.identity.inode) << name;
            }
        }
    }
}

// The trash takes the file through the folder that was checked: a folder of the path swapped for
// a link to another user's folder, or a file saved under the name, between the check and the move
// sends nothing else to the trash.
TEST_F(ChangeRaceTest, TheTrashTakesOnlyTheCheckedFileOfTheCheckedFolder)
{
    const std::string home = tree.Path("home");
    std::filesystem::create_directory(home);
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto trashed = [&] { return EntriesIn(home + "/Trash/files"); };

    tree.Add(File("other/file", "no copy"));
    beforeRename = [&] {
        std::filesystem::rename(tree.Path("d"), tree.Path("d-moved"));
        std::filesystem::create_directory_symlink(tree.Path("other"), tree.Path("d"));
    };
    EXPECT_EQ(platform.MoveUnchangedFileToTrash(file, {}).outcome, ChangeOutcome::Done);
    EXPECT_EQ(Content(tree.Path("other/file")), "no copy");
    EXPECT_EQ(EntriesIn(tree.Path("d-moved")), 0u);
    EXPECT_EQ(trashed(), 1u);

    tree.Add(File("e/file", "12345"));
    const RecordedFile second = RecordedNow(tree.Path("e/file"));
    beforeRename = [&] { SaveAnew(second.path, "saved"); };
    EXPECT_EQ(platform.MoveUnchangedFileToTrash(second, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(Content(second.path), "saved");
    EXPECT_EQ(trashed(), 1u);
    EXPECT_EQ(EntriesIn(home + "/Trash/info"), 1u);

    if (saved)
        ::setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ChangeRaceTest, WithoutRenameFlagsDeletionStillWorksAndLinkingChangesNothing)
{
    renameFlagsRefused = true;
    EXPECT_EQ(platform.ReplaceByHardLink(file, kept, {}).outcome, ChangeOutcome::Failed);
    EXPECT_EQ(StatxOf(path).stx_ino, file.identity.inode);
    EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);

    const ChangeResult refused = platform.DeleteUnchangedFile(file, [] { return false; });
    EXPECT_EQ(refused.outcome, ChangeOutcome::Refused);
    EXPECT_EQ(Content(path), "12345");
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
    ASSERT_TRUE(refused.now.has_value());

    const RecordedFile now{.path = path, .identity = *refused.now, .size = file.size};
    EXPECT_EQ(platform.DeleteUnchangedFile(now, {}).outcome, ChangeOutcome::Done);
    EXPECT_EQ(EntriesIn(tree.Path("d")), 0u);
}

}  // namespace
}  // namespace zwirnel::platform
