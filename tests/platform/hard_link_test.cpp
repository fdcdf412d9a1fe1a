// Replacing a file by a second name of its copy, in an order that never loses the file.
#include "platform/posix/posix_platform.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace zwirnel::platform {
namespace {

using posix::PosixPlatform;
using test::File;
using test::Folder;
using test::HardLink;
using test::TempTree;

constexpr uid_t kNobody = 65534;

struct stat Stat(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

FileIdentity Recorded(const std::string& path)
{
    const struct stat info = Stat(path);
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            {.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
             .known = FileTimes::kModified}};
}

ChangeOutcome Link(PosixPlatform& platform, const std::string& path, const FileIdentity& identity,
                   const std::string& target, const FileIdentity& targetIdentity, std::int64_t size)
{
    return platform.ReplaceByHardLink({path, identity, size}, {target, targetIdentity, size}, {}).outcome;
}

std::string Content(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Nothing but the named entries in the folder: no temporary name left behind.
std::size_t EntriesIn(const std::string& folder)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(ReplaceByHardLinkTest, LinksOnlyTwoUnchangedFilesOfOneDevice)
{
    struct Case {
        const char* what;
        std::function<void(TempTree& tree)> change;  // after both were recorded
        ChangeOutcome result;
    };
    const Case cases[] = {
        {"both unchanged", [](TempTree&) {}, ChangeOutcome::Done},
        {"the file replaced",
         [](TempTree& tree) {
             tree.Add(File("new", "12345"));
             std::filesystem::rename(tree.Path("new"), tree.Path("a/copy"));
         },
         ChangeOutcome::NotRecorded},
        {"the kept copy gone", [](TempTree& tree) { std::filesystem::remove(tree.Path("kept")); },
         ChangeOutcome::NotRecorded},
        {"the kept copy touched",
         [](TempTree& tree) {
             const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, tree.Path("kept").c_str(), times, 0), 0);
         },
         ChangeOutcome::NotRecorded},
        {"the file grown", [](TempTree& tree) { std::ofstream(tree.Path("a/copy"), std::ios::app) << "6"; },
         ChangeOutcome::NotRecorded},
    };
    PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("kept", "12345"), File("a/copy", "12345")});
        const FileIdentity kept = Recorded(tree.Path("kept"));
        const FileIdentity copy = Recorded(tree.Path("a/copy"));
        c.change(tree);
        const ino_t before = Stat(tree.Path("a/copy")).st_ino;

        EXPECT_EQ(Link(platform, tree.Path("a/copy"), copy, tree.Path("kept"), kept, 5), c.result);
        const bool linked = c.result == ChangeOutcome::Done;
        EXPECT_EQ(Stat(tree.Path("a/copy")).st_ino == kept.inode, linked);
        EXPECT_EQ(Content(tree.Path("a/copy")).substr(0, 5), "12345");
        EXPECT_EQ(Stat(tree.Path("a/copy")).st_ino == before, !linked);
        EXPECT_EQ(EntriesIn(tree.Path("a")), 1u);
    }
}

TEST(ReplaceByHardLinkTest, TwoNamesOfOneFileAreLeftAlone)
{
    const TempTree tree({File("kept", "12345"), HardLink("copy", "kept")});
    const FileIdentity kept = Recorded(tree.Path("kept"));
    PosixPlatform platform;
    EXPECT_EQ(Link(platform, tree.Path("copy"), Recorded(tree.Path("copy")), tree.Path("kept"), kept, 5),
              ChangeOutcome::AlreadyLinked);
    EXPECT_EQ(Stat(tree.Path("copy")).st_nlink, 2u);
    EXPECT_EQ(EntriesIn(tree.Root()), 2u);
}

TEST(ReplaceByHardLinkTest, AFileOnAnotherDeviceStaysAsItIs)
{
    const std::string shm = "/dev/shm/";
    struct stat info {};
    const TempTree tree({File("kept", "12345")});
    if (::stat(shm.c_str(), &info) != 0 || ::access(shm.c_str(), W_OK) != 0 ||
        info.st_dev == Stat(tree.Root()).st_dev)
        GTEST_SKIP() << "no writable tmpfs on another device than the temporary folder";
    const std::string other = shm + "zwirnel-hard-link-test-" + std::to_string(::getpid());
    std::ofstream(other) << "12345";
    const FileIdentity copy = Recorded(other);

    PosixPlatform platform;
    EXPECT_EQ(Link(platform, other, copy, tree.Path("kept"), Recorded(tree.Path("kept")), 5),
              ChangeOutcome::OtherDevice);
    EXPECT_EQ(Stat(other).st_ino, copy.inode);
    EXPECT_EQ(Content(other), "12345");
    std::filesystem::remove(other);
}

// Where the folder forbids a step, the file stays: the link cannot be made in a folder that
// may not be written, and in a sticky folder it cannot take the place of another user's file.
TEST(ReplaceByHardLinkTest, AFailingStepLeavesTheFileInPlace)
{
    struct Case {
        const char* what;
        mode_t folderMode;
        bool needsRoot;  // to give the file to another user than the one who links
    };
    for (const Case& c : {Case{"unwritable folder: no link made", 0555, false},
                          Case{"sticky folder: the rename fails", 01777, true}}) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && ::geteuid() != 0) {
            std::printf("skipped without root: %s\n", c.what);
            continue;
        }
        const TempTree tree({File("kept", "12345"), File("d/copy", "12345"), Folder("d", c.folderMode)});
        const std::string copyPath = tree.Path("d/copy");
        // The kept copy is the linking user's, the file in the folder stays root's.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(tree.Path("kept").c_str(), kNobody, kNobody), 0);
        }
        const FileIdentity copy = Recorded(copyPath);
        const FileIdentity kept = Recorded(tree.Path("kept"));
        const std::string keptPath = tree.Path("kept");
        EXPECT_EXIT(
            {
                test::BecomeUnprivileged(tree);
                PosixPlatform platform;
                std::exit(Link(platform, copyPath, copy, keptPath, kept, 5) == ChangeOutcome::Done ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(Stat(copyPath).st_ino, copy.inode);
        EXPECT_EQ(Stat(keptPath).st_nlink, 1u);  // no temporary name of it is left
        EXPECT_EQ(EntriesIn(tree.Path("d")), 1u);
    }
}

}  // namespace
}  // namespace zwirnel::platform
