// Replacing a file by a second name of its copy, in an order that never loses the file.
#include "platform/posix/posix_platform.h"
#include "recorded_files.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace zwirnel::platform {
namespace {

using posix::PosixPlatform;
using test::Content;
using test::EntriesIn;
using test::File;
using test::Folder;
using test::HardLink;
using test::RecordedNow;
using test::StatxOf;
using test::TempTree;

// For a run as root this has to be the user that BecomeUnprivileged changes to. Otherwise the test
// with the unwritable folder would be stopped by differing owners before the folder's mode
// mattered.
constexpr uid_t kNobody = 65534;

TEST(ReplaceByHardLinkTest, LinksOnlyTwoUnchangedFilesOfOneDeviceAndOwner)
{
    struct Case {
        const char* what;
        // A change made here becomes part of the record, so it gets past the check for unchanged
        // files and meets the one for owner and rights. The same kind of change made afterwards is
        // caught earlier: chmod 0600 on the copy before recording gives OwnerDiffers, chmod 0600
        // on the kept file after recording gives NotRecorded.
        std::function<void(TempTree& tree)> before;  // before both are recorded
        std::function<void(TempTree& tree)> change;  // after
        ChangeOutcome result;
    };
    const auto nothing = [](TempTree&) {};
    const Case cases[] = {
        {"both unchanged", nothing, nothing, ChangeOutcome::Done},
        {"the file replaced", nothing, [](TempTree& tree) { test::SaveAnew(tree.Path("a/copy"), "12345"); },
         ChangeOutcome::NotRecorded},
        {"the kept copy gone", nothing, [](TempTree& tree) { std::filesystem::remove(tree.Path("kept")); },
         ChangeOutcome::NotRecorded},
        {"the kept copy touched", nothing,
         [](TempTree& tree) { test::SetModifiedNs(tree.Path("kept"), 12345); }, ChangeOutcome::NotRecorded},
        {"the kept copy's mode changed", nothing,
         [](TempTree& tree) { ASSERT_EQ(::chmod(tree.Path("kept").c_str(), 0600), 0); },
         ChangeOutcome::NotRecorded},
        {"the file grown", nothing,
         [](TempTree& tree) { std::ofstream(tree.Path("a/copy"), std::ios::app) << "6"; },
         ChangeOutcome::NotRecorded},
        // A private file would become readable, or another user's, under its own name.
        {"the file private, the kept copy readable to all",
         [](TempTree& tree) { ASSERT_EQ(::chmod(tree.Path("a/copy").c_str(), 0600), 0); }, nothing,
         ChangeOutcome::OwnerDiffers},
        {"the kept copy with the set-group bit",
         [](TempTree& tree) { ASSERT_EQ(::chmod(tree.Path("kept").c_str(), 02644), 0); }, nothing,
         ChangeOutcome::OwnerDiffers},
    };
    PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("kept", "12345"), File("a/copy", "12345")});
        c.before(tree);
        const RecordedFile kept = RecordedNow(tree.Path("kept"));
        const RecordedFile copy = RecordedNow(tree.Path("a/copy"));
        c.change(tree);
        // Read after the change rather than taken from the record, because the case that replaces
        // the file may give the name a new inode. That new file is the one a declined call must
        // leave in place.
        const std::uint64_t before = StatxOf(copy.path).stx_ino;

        const ChangeResult result = platform.ReplaceByHardLink(copy, kept, {});
        EXPECT_EQ(result.outcome, c.result);
        const bool linked = c.result == ChangeOutcome::Done;
        EXPECT_EQ(StatxOf(copy.path).stx_ino == kept.identity.inode, linked);
        // Compares five bytes because the grown file holds "123456" and must keep its addition.
        EXPECT_EQ(Content(copy.path).substr(0, 5), "12345");
        EXPECT_EQ(StatxOf(copy.path).stx_ino == before, !linked);
        // The copy is the single entry of its folder whatever the outcome, so no temporary name
        // may stay behind.
        EXPECT_EQ(EntriesIn(tree.Path("a")), 1u);
        if (linked) {
            // The link moved the kept file's change time: the answer is the file as it is now.
            ASSERT_TRUE(result.now.has_value());
            EXPECT_TRUE(result.now->SameFile(kept.identity));
            EXPECT_EQ(result.now->times.changedNs, RecordedNow(kept.path).identity.times.changedNs);
        }
    }
}

TEST(ReplaceByHardLinkTest, AnotherOwnerOrGroupIsLeftAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    for (const bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "owner" : "group");
        TempTree tree({File("kept", "12345"), File("copy", "12345")});
        // The first round gives the kept file owner 65534 and group 0, the second owner 0 and
        // group 65534. The copy belongs to root in both, so a difference in just one of the two
        // ids must be enough to decline.
        ASSERT_EQ(::chown(tree.Path("kept").c_str(), owner ? kNobody : 0, owner ? 0 : kNobody), 0);
        const RecordedFile kept = RecordedNow(tree.Path("kept"));
        const RecordedFile copy = RecordedNow(tree.Path("copy"));

        EXPECT_EQ(PosixPlatform().ReplaceByHardLink(copy, kept, {}).outcome, ChangeOutcome::OwnerDiffers);
        EXPECT_EQ(StatxOf(copy.path).stx_uid, 0u);
        EXPECT_EQ(StatxOf(copy.path).stx_ino, copy.identity.inode);
        // A count of one shows that no second name of the kept file remains anywhere, not just in
        // this folder.
        EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
    }
}

TEST(ReplaceByHardLinkTest, ARefusalPutsTheFileBack)
{
    TempTree tree({File("kept", "12345"), File("copy", "12345")});
    const RecordedFile kept = RecordedNow(tree.Path("kept"));
    const RecordedFile copy = RecordedNow(tree.Path("copy"));
    bool asked = false;
    // The callback is the last word on the change: it runs once the copy's name already leads to
    // the kept file, and its false has to bring the old file back.
    const ChangeResult result = PosixPlatform().ReplaceByHardLink(copy, kept, [&] {
        asked = true;
        EXPECT_EQ(StatxOf(copy.path).stx_ino, kept.identity.inode);  // asked with the link in place
        return false;
    });

    EXPECT_TRUE(asked);
    EXPECT_EQ(result.outcome, ChangeOutcome::Refused);
    // The same inode as before means the original file itself returned, not a new file with equal
    // content. The link count and the number of entries show that the temporary names are gone
    // too.
    EXPECT_EQ(StatxOf(copy.path).stx_ino, copy.identity.inode);
    EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
    EXPECT_EQ(EntriesIn(tree.Root()), 2u);
    ASSERT_TRUE(result.now.has_value());
    EXPECT_TRUE(result.now->SameFile(copy.identity));
    // Moving a file between names can change its change time, so the answer is compared with a
    // fresh record. The one taken at the start may be out of date by now.
    EXPECT_EQ(result.now->times.changedNs, RecordedNow(copy.path).identity.times.changedNs);
}

TEST(ReplaceByHardLinkTest, TwoNamesOfOneFileAreLeftAlone)
{
    // Both names share one inode, so there is no space to win. The count of two afterwards shows
    // that no third name was made along the way.
    const TempTree tree({File("kept", "12345"), HardLink("copy", "kept")});
    EXPECT_EQ(PosixPlatform()
                  .ReplaceByHardLink(RecordedNow(tree.Path("copy")), RecordedNow(tree.Path("kept")), {})
                  .outcome,
              ChangeOutcome::AlreadyLinked);
    EXPECT_EQ(StatxOf(tree.Path("copy")).stx_nlink, 2u);
    EXPECT_EQ(EntriesIn(tree.Root()), 2u);
}

TEST(ReplaceByHardLinkTest, AFileOnAnotherDeviceStaysAsItIs)
{
    const std::string shm = "/dev/shm/";
    struct stat info {};
    const TempTree tree({File("kept", "12345")});
    // A hard link cannot cross file systems, so the test needs a second one. statx reports the
    // device as separate major and minor numbers while stat gives them combined, hence makedev
    // before the comparison.
    if (::stat(shm.c_str(), &info) != 0 || ::access(shm.c_str(), W_OK) != 0 ||
        makedev(StatxOf(tree.Root()).stx_dev_major, StatxOf(tree.Root()).stx_dev_minor) == info.st_dev)
        GTEST_SKIP() << "no writable tmpfs on another device than the temporary folder";
    // The process id keeps runs at the same time apart. The file lies outside the temporary tree,
    // so the test removes it by itself at the end.
    const std::string other = shm + "zwirnel-hard-link-test-" + std::to_string(::getpid());
    std::ofstream(other) << "12345";
    ASSERT_EQ(::chmod(other.c_str(), 0644), 0);
    const RecordedFile copy = RecordedNow(other);

    EXPECT_EQ(PosixPlatform().ReplaceByHardLink(copy, RecordedNow(tree.Path("kept")), {}).outcome,
              ChangeOutcome::OtherDevice);
    EXPECT_EQ(StatxOf(other).stx_ino, copy.identity.inode);
    EXPECT_EQ(Content(other), "12345");
    std::filesystem::remove(other);
}

// Where the folder may not be written, no link is made and the file stays. (A step that fails
// after the link was made is shown in the race tests, which make it fail.)
TEST(ReplaceByHardLinkTest, AnUnwritableFolderLeavesTheFileInPlace)
{
    // Making or renaming a name needs write permission on the folder that holds it, which 0555
    // denies. The files are readable and writable by everyone, so their own modes give no reason
    // for the failure.
    const TempTree tree({File("kept", "12345", 0666), File("d/copy", "12345", 0666), Folder("d", 0555)});
    // Both files the linking user's, so that the owners agree and the folder alone forbids it.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(tree.Path("kept").c_str(), kNobody, 65534), 0);
        ASSERT_EQ(::chown(tree.Path("d/copy").c_str(), kNobody, 65534), 0);
    }
    // Recorded after the chown, which alters the owner and the change time; earlier records would
    // no longer describe the files the child finds.
    const RecordedFile copy = RecordedNow(tree.Path("d/copy"));
    const RecordedFile kept = RecordedNow(tree.Path("kept"));
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            std::exit(PosixPlatform().ReplaceByHardLink(copy, kept, {}).outcome == ChangeOutcome::Failed ? 0
                                                                                                         : 1);
        },
        testing::ExitedWithCode(0), "");
    // The child worked on the same files on disk, so the parent can check here what it left
    // behind.
    EXPECT_EQ(StatxOf(copy.path).stx_ino, copy.identity.inode);
    EXPECT_EQ(StatxOf(kept.path).stx_nlink, 1u);
    EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
}

}  // namespace
}  // namespace zwirnel::platform
