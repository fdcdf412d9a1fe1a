// Deleting a listed file only while it is still the file the walk recorded.
#include "platform/posix/posix_platform.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zwirnel::platform {
namespace {

using test::File;
using test::Folder;
using test::Symlink;
using test::TempTree;

std::int64_t ModifiedNs(const struct stat& info)
{
    return std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// What the walk records of the file at `path`.
FileIdentity Recorded(const std::string& path, std::int64_t& size)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    size = info.st_size;
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            {.modifiedNs = ModifiedNs(info), .known = FileTimes::kModified}};
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Sets the file's modification time to `ns` nanoseconds after 1970.
void SetModifiedNs(const std::string& path, std::int64_t ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(DeleteUnchangedFileTest, DeletesOnlyTheRecordedRegularFile)
{
    struct Case {
        const char* what;
        // Changes the file at the path after it was recorded; size and identity may be altered.
        std::function<void(TempTree& tree, const std::string& path, FileIdentity& identity,
                           std::int64_t& size)>
            change;
        bool deleted;
    };
    const auto nothing = [](TempTree&, const std::string&, FileIdentity&, std::int64_t&) {};
    const auto replaceBy = [](test::TreeEntry entry) {
        return [entry](TempTree& tree, const std::string& path, FileIdentity&, std::int64_t&) {
            std::filesystem::remove(path);
            tree.Add(entry);
        };
    };
    const Case cases[] = {
        {"unchanged", nothing, true},
        {"unknown modification time: device, inode and size decide",
         [](TempTree&, const std::string&, FileIdentity& identity, std::int64_t&) {
             identity.times.known = 0;
         },
         true},
        {"another inode, same name, content and time",
         [](TempTree& tree, const std::string& path, FileIdentity& identity, std::int64_t&) {
             // Made while the old file still exists, so it cannot get the old inode back.
             tree.Add(File("new", "12345"));
             SetModifiedNs(tree.Path("new"), identity.times.modifiedNs);
             std::filesystem::rename(tree.Path("new"), path);
         },
         false},
        {"another size", [](TempTree&, const std::string&, FileIdentity&, std::int64_t& size) { ++size; },
         false},
        {"another modification time",
         [](TempTree&, const std::string& path, FileIdentity& identity, std::int64_t&) {
             SetModifiedNs(path, identity.times.modifiedNs + 1);
         },
         false},
        {"now a link to the file", replaceBy(Symlink("file", "other")), false},
        {"now a folder", replaceBy(Folder("file")), false},
        {"missing",
         [](TempTree&, const std::string& path, FileIdentity&, std::int64_t&) {
             std::filesystem::remove(path);
         },
         false},
    };
    posix::PosixPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("file", "12345"), File("other", "12345")});
        const std::string path = tree.Path("file");
        std::int64_t size = 0;
        FileIdentity identity = Recorded(path, size);
        c.change(tree, path, identity, size);
        const bool existed = Exists(path);

        EXPECT_EQ(platform.DeleteUnchangedFile({path, identity, size}, {}).outcome == ChangeOutcome::Done, c.deleted);
        EXPECT_EQ(Exists(path), existed && !c.deleted);
        EXPECT_TRUE(Exists(tree.Path("other")));  // a link's target stays
    }
}

TEST(DeleteUnchangedFileTest, FailsWhereTheFolderForbidsIt)
{
    const TempTree tree({File("locked/file", "x"), Folder("locked", 0555)});
    const std::string path = tree.Path("locked/file");
    std::int64_t size = 0;
    const FileIdentity identity = Recorded(path, size);
    EXPECT_EXIT(
        {
            test::BecomeUnprivileged(tree);
            std::exit(posix::PosixPlatform().DeleteUnchangedFile({path, identity, size}, {}).outcome ==
                              ChangeOutcome::Done
                          ? 1
                          : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(Exists(path));
}

TEST(DeleteUnchangedFileTest, WorksPastPathMax)
{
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

    EXPECT_EQ(platform.DeleteUnchangedFile({path, file.identity, file.size}, {}).outcome, ChangeOutcome::Done);
    ASSERT_TRUE(platform.ListDirectory(deep, entries));
    EXPECT_EQ(entries.Entries().size(), 2u);  // only the dot entries are left
}

}  // namespace
}  // namespace zwirnel::platform
