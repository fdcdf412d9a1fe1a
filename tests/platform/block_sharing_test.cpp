// Clones through the kernel's comparing call, on Btrfs and XFS images made for the test, and the
// refusal of a file system without the call.
#include "platform/platform.h"
#include "recorded_files.h"
#include "support/scratch_file_system.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

using platform::SharingOutcome;

// More than one piece of the call, ending off a block boundary; made once, when first asked.
const std::string& LargeContent()
{
    // The generator's fixed seed gives the same bytes in each run, and the static keeps one copy
    // that later calls return by reference, so files written from it are equal byte for byte.
    static const std::string bytes = [] {
        std::mt19937_64 random(7);
        std::string made((std::size_t{16} << 20) + 5000, '\0');
        // Fills the string eight bytes at a time. The size is a multiple of eight (5000 is 625 *
        // 8), so the last word fits whole; the min below matters only for a size that is not.
        for (std::size_t at = 0; at < made.size(); at += sizeof(std::uint64_t)) {
            const std::uint64_t word = random();
            std::memcpy(made.data() + at, &word, std::min(sizeof word, made.size() - at));
        }
        return made;
    }();
    return bytes;
}

// Written and on disk, so that the file system has made its blocks.
void Write(const std::string& path, const std::string& content, bool nocow = false)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    if (nocow) {
        int flags = FS_NOCOW_FL;  // takes only while the file is empty
        ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
    }
    // The whole content has to go in with one call; a short count fails the test just as an error
    // does.
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ASSERT_EQ(::fsync(fd), 0);
    ::close(fd);
}

// Whether every extent of the file is shared with another file, as FIEMAP tells.
bool AllBlocksShared(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    constexpr std::size_t kExtents = 256;
    // The call wants its header and the array of extents in one piece of memory. The vector starts
    // zeroed, so fm_start is 0 and the mapping begins at the start of the file.
    std::vector<std::byte> buffer(sizeof(fiemap) + kExtents * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    map->fm_length = FIEMAP_MAX_OFFSET;
    // Has the file's data written out before it is mapped, so that the answer tells of blocks
    // already placed.
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = kExtents;
    const bool mapped = ::ioctl(fd, FS_IOC_FIEMAP, map) == 0;
    ::close(fd);
    // No extents counts as not shared; otherwise the loop below would pass an empty file without
    // having looked at anything.
    if (!mapped || map->fm_mapped_extents == 0)
        return false;
    for (std::uint32_t i = 0; i < map->fm_mapped_extents; ++i) {
        if (!(map->fm_extents[i].fe_flags & FIEMAP_EXTENT_SHARED))
            return false;
    }
    return true;
}

// Each test gets its own file system of the kind named by the parameter, made with the fixture, so
// no files carry over from one test to another.
class BlockSharingTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        if (!disk.SkipReason().empty())
            GTEST_SKIP() << disk.SkipReason();
    }

    // Joins without a separator, so it relies on the root ending in a slash.
    std::string Path(const char* name) const { return disk.Root() + name; }

    ScratchFileSystem disk{GetParam()};
    platform::Platform& platform = platform::NativePlatform();
};

TEST_P(BlockSharingTest, ACopySharesTheBlocksOfItsKeptCopyAndStaysAFileOfItsOwn)
{
    Write(Path("kept"), LargeContent());
    Write(Path("copy"), LargeContent());
    // Both records are taken before the sharing, so the later checks compare the files with their
    // state before the call.
    const platform::RecordedFile copy = RecordedNow(Path("copy"));
    const platform::RecordedFile kept = RecordedNow(Path("kept"));
    // Two separate writes must begin with blocks of their own, or the checks after the call would
    // prove nothing.
    ASSERT_FALSE(AllBlocksShared(Path("copy")));
    EXPECT_TRUE(platform.CanShareBlocks(copy));

    EXPECT_EQ(platform.ShareBlocks(copy, kept), SharingOutcome::Done);
    EXPECT_TRUE(AllBlocksShared(Path("copy")));
    EXPECT_TRUE(AllBlocksShared(Path("kept")));
    // Content, inode, size and every time as they were: the next command finds both unchanged.
    EXPECT_EQ(Content(Path("copy")), LargeContent());
    EXPECT_TRUE(platform.IsUnchangedFile(copy));
    EXPECT_TRUE(platform.IsUnchangedFile(kept));
    EXPECT_EQ(platform.ShareBlocks(copy, copy), SharingOutcome::OneFile);

    // A write to one of them is its own.
    const int fd = ::open(Path("copy").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Offset 4096 lies inside the shared data, so the file system has to give the copy new blocks
    // here and leave those of the kept file alone.
    ASSERT_EQ(::pwrite(fd, "changed", 7, 4096), 7);
    ::close(fd);
    EXPECT_EQ(Content(Path("kept")), LargeContent());
    EXPECT_EQ(Content(Path("copy")).substr(4096, 7), "changed");
}

TEST_P(BlockSharingTest, AFileTheKernelOrTheRecordRefusesKeepsItsBlocks)
{
    std::string differing = LargeContent();
    // Flips one bit of the last byte: the length stays the same and the difference shows only at
    // the very end of the comparison.
    differing.back() ^= 1;
    struct Case {
        const char* what;
        std::string content;
        bool nocow = false;
        bool changedAfterScan = false;
        bool readOnly = false;
        SharingOutcome outcome;
    };
    std::vector<Case> cases = {
        {.what = "bytes differ at the end", .content = differing, .outcome = SharingOutcome::ContentDiffers},
        {.what = "changed since the scan",
         .content = LargeContent(),
         .changedAfterScan = true,
         .outcome = SharingOutcome::NotRecorded},
        {.what = "read-only mount",
         .content = LargeContent(),
         .readOnly = true,
         .outcome = SharingOutcome::ReadOnly},
    };
    // Only Btrfs gets this case, as XFS does not take the flag and Write would fail setting it.
    // The kept file is written without it, so the two differ in this attribute.
    if (std::string(GetParam()) == "btrfs")
        cases.push_back({.what = "nocow",
                         .content = LargeContent(),
                         .nocow = true,
                         .outcome = SharingOutcome::NotShareable});
    Write(Path("kept"), LargeContent());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Path(c.what), c.content, c.nocow);
        // Recorded after the write but before the changes below, so that the shifted time makes
        // the record stale.
        const platform::RecordedFile copy = RecordedNow(Path(c.what));
        const platform::RecordedFile kept = RecordedNow(Path("kept"));
        if (c.changedAfterScan)
            SetModifiedNs(copy.path, copy.identity.times.modifiedNs + 1'000'000'000);
        if (c.readOnly) {
            // Comes after the writing and recording, which need the file system writable or at
            // least in its earlier state.
            ASSERT_EQ(::mount(nullptr, disk.Root().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        }

        EXPECT_EQ(platform.ShareBlocks(copy, kept), c.outcome);
        if (c.readOnly) {
            // Makes the file system writable again for the next case: on Btrfs the nocow file is
            // still to be written.
            ASSERT_EQ(::mount(nullptr, disk.Root().c_str(), nullptr, MS_REMOUNT, nullptr), 0);
        }
        // Since no case may share anything, the one kept file can serve them all.
        EXPECT_FALSE(AllBlocksShared(copy.path));
        EXPECT_EQ(Content(copy.path), c.content);
    }
}

// The kernel lets only the owner, or whoever may write the file, share its blocks.
TEST_P(BlockSharingTest, AFileTheUserMayNotWriteKeepsItsBlocks)
{
    Write(Path("kept"), "hello");
    Write(Path("copy"), "hello");  // root's, 0644
    const platform::RecordedFile copy = RecordedNow(Path("copy"));
    const platform::RecordedFile kept = RecordedNow(Path("kept"));
    // The statement runs in a child process, so the test itself stays root. Groups and group id
    // are given up before the user id, because afterwards the right to change them is gone. Exit
    // code 125 means the rights could not be dropped and 1 means another outcome; either fails the
    // test.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                std::_Exit(125);
            std::_Exit(platform.ShareBlocks(copy, kept) == SharingOutcome::NoWriteRight ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(AllBlocksShared(copy.path));
}

// Runs each parameterised test once per name; the name both picks the file system and decides on
// the nocow case.
INSTANTIATE_TEST_SUITE_P(CopyOnWrite, BlockSharingTest, testing::Values("btrfs", "xfs"));

// Stands outside the fixture, whose tests expect sharing to be possible, and so checks for a skip
// itself.
TEST(BlockSharingWithoutTheCall, IsRefusedBeforeAnything)
{
    const ScratchFileSystem disk("tmpfs");
    if (!disk.SkipReason().empty())
        GTEST_SKIP() << disk.SkipReason();
    platform::Platform& platform = platform::NativePlatform();
    Write(disk.Root() + "kept", "hello");
    Write(disk.Root() + "copy", "hello");
    const platform::RecordedFile copy = RecordedNow(disk.Root() + "copy");

    EXPECT_FALSE(platform.CanShareBlocks(copy));
    // Both files hold the same bytes, so a difference in content cannot be the reason for the
    // refusal.
    EXPECT_EQ(platform.ShareBlocks(copy, RecordedNow(disk.Root() + "kept")), SharingOutcome::NotOffered);
    EXPECT_EQ(Content(copy.path), "hello");
}

}  // namespace
}  // namespace zwirnel::test
