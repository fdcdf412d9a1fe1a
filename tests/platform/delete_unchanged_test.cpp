// Deleting a listed file only while it is still the file the walk recorded, and only through
// what was checked.
#include "platform/posix/posix_platform.h"
#include "recorded_files.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zwirnel::platform {
namespace {

using test::Content;
using test::EntriesIn;
using test::Exists;
using test::File;
using test::Folder;
using test::RecordedNow;
using test::SetModifiedNs;
using test::Symlink;
using test::TempTree;

TEST(DeleteUnchangedFileTest, DeletesOnlyTheRecordedRegularFile)
{
    struct Case {
        const char* what;
        // Changes the file at the path after it was recorded; what was recorded may be altered.
        std::function<void(TempTree& tree, RecordedFile& file)> change;
        ChangeOutcome outcome;
    };
    const auto replaceBy = [](test::TreeEntry entry) {
        return [entry](TempTree& tree, RecordedFile& file) {
            std::filesystem::remove(file.path);
            tree.Add(entry);
        };
    };
    const Case cases[] = {
        {"unchanged", [](TempTree&, RecordedFile&) {}, ChangeOutcome::Done},
        {"no time recorded: device, inode and size decide",
         [](TempTree&, RecordedFile& file) { file.identity.times.known = 0; }, ChangeOutcome::Done},
        {"another inode, same name, content and time",
         [](TempTree& tree, RecordedFile& file) {
             // Made while the old file still exists, so it cannot get the old inode back.
             tree.Add(File("new", "12345"));
             SetModifiedNs(tree.Path("new"), file.identity.times.modifiedNs);
             std::filesystem::rename(tree.Path("new"), file.path);
         },
         ChangeOutcome::NotRecorded},
        {"another size", [](TempTree&, RecordedFile& file) { ++file.size; }, ChangeOutcome::NotRecorded},
        {"another modification time",
         [](TempTree&, RecordedFile& file) { SetModifiedNs(file.path, file.identity.times.modifiedNs + 1); },
         ChangeOutcome::NotRecorded},
        {"its mode changed since: only the status-change time tells",
         [](TempTree&, RecordedFile& file) { ASSERT_EQ(::chmod(file.path.c_str(), 0600), 0); },
         ChangeOutcome::NotRecorded},
        {"now a link to the file", replaceBy(Symlink("file", "other")), ChangeOutcome::NotRecorded},
        {"now a folder", replaceBy(Folder("file")), ChangeOutcome::NotRecorded},
        {"missing", [](TempTree&, RecordedFile& file) { std::filesystem::remove(file.path); },
         ChangeOutcome::NotRecorded},
    };
    posix::PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("file", "12345"), File("other", "12345")});
        RecordedFile file = RecordedNow(tree.Path("file"));
        c.change(tree, file);
        const bool existed = Exists(file.path);

        EXPECT_EQ(platform.DeleteUnchangedFile(file, {}).outcome, c.outcome);
        EXPECT_EQ(Exists(file.path), existed && c.outcome != ChangeOutcome::Done);
        EXPECT_TRUE(Exists(tree.Path("other")));  // a link's target stays
        EXPECT_EQ(EntriesIn(tree.Root()), existed && c.outcome != ChangeOutcome::Done ? 2u : 1u);
    }
}

// A file deleted and written anew with other bytes of the same length under the old
// modification time (cp -p, touch -r, a restore) often gets the old inode number back.
TEST(DeleteUnchangedFileTest, AFileMadeAnewUnderTheOldTimeIsAnotherFile)
{
    TempTree tree({File("file", "12345")});
    const RecordedFile file = RecordedNow(tree.Path("file"));
    std::filesystem::remove(file.path);
    tree.Add(File("file", "54321"));
    SetModifiedNs(file.path, file.identity.times.modifiedNs);
    std::printf("the inode number %s back\n",
                test::StatxOf(file.path).stx_ino == file.identity.inode ? "came" : "did not come");

    posix::PosixPlatform platform;
    EXPECT_FALSE(platform.IsUnchangedFile(file));
    EXPECT_EQ(platform.DeleteUnchangedFile(file, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(Content(file.path), "54321");
}

// 0 is a real modification time (archives, cameras), compared like any other.
TEST(DeleteUnchangedFileTest, AModificationTimeOfZeroIsCompared)
{
    for (const bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "touched since" : "unchanged");
        TempTree tree({File("file", "12345")});
        SetModifiedNs(tree.Path("file"), 0);
        RecordedFile file = RecordedNow(tree.Path("file"));
        ASSERT_EQ(file.identity.times.modifiedNs, 0);
        // Only the modification time recorded, so that it alone decides.
        file.identity.times.known = FileTimes::kModified;
        if (touched)
            SetModifiedNs(file.path, 1'000'000'000);

        EXPECT_EQ(posix::PosixPlatform().DeleteUnchangedFile(file, {}).outcome,
                  touched ? ChangeOutcome::NotRecorded : ChangeOutcome::Done);
        EXPECT_EQ(Exists(file.path), touched);
    }
}

TEST(DeleteUnchangedFileTest, ARefusalPutsTheFileBackAndTellsItsIdentityNow)
{
    TempTree tree({File("file", "12345")});
    const RecordedFile file = RecordedNow(tree.Path("file"));
    bool asked = false;
    const ChangeResult result = posix::PosixPlatform().DeleteUnchangedFile(file, [&] {
        asked = true;
        EXPECT_FALSE(Exists(file.path));  // asked while the file is aside
        return false;
    });

    EXPECT_TRUE(asked);
    EXPECT_EQ(result.outcome, ChangeOutcome::Refused);
    EXPECT_EQ(Content(file.path), "12345");
    EXPECT_EQ(EntriesIn(tree.Root()), 1u);
    ASSERT_TRUE(result.now.has_value());
    EXPECT_TRUE(result.now->SameFile(file.identity));
    // The renames moved the change time; the answer is what a later check compares with.
    const RecordedFile now{.path = file.path, .identity = *result.now, .size = file.size};
    EXPECT_EQ(result.now->times.changedNs, RecordedNow(file.path).identity.times.changedNs);
    EXPECT_TRUE(posix::PosixPlatform().IsUnchangedFile(now));
}

TEST(DeleteUnchangedFileTest, FailsWhereTheFolderForbidsIt)
{
    const TempTree tree({File("locked/file", "x"), Folder("locked", 0555)});
    const RecordedFile file = RecordedNow(tree.Path("locked/file"));
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            std::exit(posix::PosixPlatform().DeleteUnchangedFile(file, {}).outcome == ChangeOutcome::Failed
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Exists(file.path));
}

TEST(DeleteUnchangedFileTest, WorksPastPathMax)
{
    for (const bool withoutLinks : {false, true}) {
        SCOPED_TRACE(withoutLinks);
        TempTree tree;
        const std::string deep = test::MakeFolderChain(tree.Root(), 40, std::string(200, 'd'));
        const std::string path = deep + "file";
        ASSERT_GT(path.size(), std::size_t{PATH_MAX});
        tree.Add(File(path.substr(tree.Root().size()), "12345"));
        posix::PosixPlatform platform;
        DirListing entries;
        ASSERT_TRUE(platform.ListDirectory(deep, entries));
        const DirListing::Entry file = entries.Entries().back();
        ASSERT_EQ(entries.Name(file), "file");

        EXPECT_EQ(platform.DeleteUnchangedFile({path, file.identity, file.size, withoutLinks}, {}).outcome,
                  ChangeOutcome::Done);
        ASSERT_TRUE(platform.ListDirectory(deep, entries));
        EXPECT_EQ(entries.Entries().size(), 2u);  // only the dot entries are left
    }
}

// An entry of a result file read from disk may name its folder through a symbolic link, so
// that a file in a protected folder is reached under another path.
TEST(DeleteUnchangedFileTest, WithoutLinksNoFolderOnThePathMayBeALink)
{
    for (const bool withoutLinks : {false, true}) {
        SCOPED_TRACE(withoutLinks);
        TempTree tree({File("real/sub/file", "12345"), Symlink("link", "real")});
        RecordedFile file = RecordedNow(tree.Path("link/sub/file"));
        file.withoutLinks = withoutLinks;
        posix::PosixPlatform platform;

        EXPECT_EQ(platform.IsUnchangedFile(file), !withoutLinks);
        EXPECT_EQ(platform.DeleteUnchangedFile(file, {}).outcome,
                  withoutLinks ? ChangeOutcome::NotRecorded : ChangeOutcome::Done);
        EXPECT_EQ(Exists(tree.Path("real/sub/file")), withoutLinks);
    }
}

// What a child process reports back: "ok", "skip: why" or what went wrong.
std::string RunInChild(const std::function<std::string()>& body)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const std::string said = body();
        const ssize_t written = ::write(pipe[1], said.data(), said.size());
        std::_Exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string said;
    char buffer[256];
    for (ssize_t count; (count = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said.empty() ? "the child ended without a word" : said;
}

// An overlay mount over a folder shows its files a second time under another device: the
// "copy" in the mount is the same data, and goes with it once the file is moved aside.
TEST(DeleteUnchangedFileTest, AKeptCopyThatIsAnotherViewOfTheSameDataIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting an overlay needs root";
    TempTree tree({File("lower/f", "12345"), Folder("upper"), Folder("work"), Folder("merged")});
    const std::string said = RunInChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("skip: no mount namespace: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("skip: / cannot be made private: ") + std::strerror(errno);
        const std::string options = "lowerdir=" + tree.Path("lower") + ",upperdir=" + tree.Path("upper") +
                                    ",workdir=" + tree.Path("work");
        if (::mount("overlay", tree.Path("merged").c_str(), "overlay", 0, options.c_str()) != 0)
            return std::string("skip: no overlay mount: ") + std::strerror(errno);
        const RecordedFile lower = RecordedNow(tree.Path("lower/f"));
        const RecordedFile merged = RecordedNow(tree.Path("merged/f"));
        if (lower.identity.SameFile(merged.identity))
            return "the overlay shows the file on the same device";
        posix::PosixPlatform platform;
        if (!platform.IsUnchangedFile(merged))
            return "the view in the overlay does not pass the check before the deletion";
        const ChangeOutcome outcome =
            platform.DeleteUnchangedFile(lower, [&] { return platform.IsUnchangedFile(merged); }).outcome;
        std::string seen = outcome == ChangeOutcome::Refused ? "" : "not refused; ";
        if (Content(lower.path) != "12345")
            seen += "lower/f is not back; ";
        if (Content(merged.path) != "12345")
            seen += "merged/f does not show it again; ";
        ::umount(tree.Path("merged").c_str());
        return seen.empty() ? "ok" : seen;
    });
    if (said.starts_with("skip: "))
        GTEST_SKIP() << said.substr(6);
    EXPECT_EQ(said, "ok");
    EXPECT_EQ(Content(tree.Path("lower/f")), "12345");
    EXPECT_EQ(EntriesIn(tree.Path("lower")), 1u);
}

}  // namespace
}  // namespace zwirnel::platform
