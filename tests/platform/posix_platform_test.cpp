/*
 * Runs the POSIX platform against real files, folders, links and pipes in a temporary tree, and
 * compares its answers with what the system calls themselves report. Listing, identity and open
 * calls are checked against each other, so that one file has the same identity whichever way it
 * was reached. Paths longer than PATH_MAX, and ways that lead through symbolic links, get tests of
 * their own, partly on the helper functions below the platform. Other tests change process-wide
 * state, such as the descriptor limit, and therefore store their results first and check them once
 * that state is restored. Mount table parsing runs on fixed text, while the clock and disk offset
 * tests depend on the running system.
 */
#include "listing_helpers.h"
#include "platform/posix/long_path.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/posix_platform.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace zwirnel::platform {
namespace {

using posix::PosixPlatform;
using test::Fifo;
using test::File;
using test::FindEntry;
using test::Folder;
using test::HardLink;
using test::MakeFolderChain;
using test::ReadText;
using test::Symlink;
using test::TempTree;

// The index counts entries in listing order. The two dot entries usually come first, so a folder
// with one file "f" has it at index 2; a name starting with a byte below '.', such as "-dash",
// would shift that. The index is not checked here, so callers assert the number of entries
// beforehand.
std::string NameAt(const DirListing& listing, std::size_t index)
{
    return std::string(listing.Name(listing.Entries()[index]));
}

// The tree holds one entry of each kind whose type, size or sort position could go wrong; the
// listing is then compared as a whole for order and entry by entry for the rest.
TEST(PosixPlatformTest, ListDirectoryListsEveryEntryInByteOrderWithTypesAndIdentities)
{
    TempTree tree({
        File("ab", "12345"),
        File("a", ""),
        File("a\xff", "bytes"),
        File("\xc3\xa9", "e acute"),
        File("B", "capital"),
        File("-dash", "before the dots"),
        Folder("dir"),
        HardLink("hard", "ab"),
        Symlink("link-file", "ab"),
        Symlink("link-dir", "dir"),
        Fifo("pipe"),
    });
    // A time with nanoseconds shows whether they survive.
    const timespec times[2] = {{1'500'000'000, 123'456'789}, {1'500'000'000, 123'456'789}};
    // This sets the access and modification times only. The kernel stamps the change time itself,
    // which is why the two times of "ab" must differ further down.
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.Path("ab").c_str(), times, 0), 0);

    PosixPlatform platform;
    DirListing entries;
    // The listing is handed in with an entry already in it. ListDirectory has to drop it, or the
    // comparison of names below finds one too many.
    entries.Add("left over from an earlier call");
    ASSERT_TRUE(platform.ListDirectory(tree.Root(), entries));

    std::vector<std::string> names;
    for (const DirListing::Entry& entry : entries.Entries())
        names.emplace_back(entries.Name(entry));
    // Unsigned bytes: "ab" comes before "a\xff", and the two-byte UTF-8 name comes last.
    EXPECT_EQ(names, (std::vector<std::string>{"-dash", ".", "..", "B", "a", "ab", "a\xff", "dir", "hard",
                                               "link-dir", "link-file", "pipe", "\xc3\xa9"}));

    // The size is the content length for regular files and 0 for everything else. A symbolic link
    // to "ab" has an lstat size of 2 on disk, yet 0 is expected for it, and a folder's own block
    // size does not show either.
    struct Expected {
        const char* name;
        EntryType type;
        std::int64_t size;
    };
    for (const Expected& expected : {
             // Links count as Other even when they lead to a folder, so the listing must not
             // follow them. "hard" has size 5 because it is a second name for the file "ab".
             Expected{".", EntryType::Directory, 0},
             Expected{"..", EntryType::Directory, 0},
             Expected{"a", EntryType::RegularFile, 0},
             Expected{"ab", EntryType::RegularFile, 5},
             Expected{"a\xff", EntryType::RegularFile, 5},
             Expected{"dir", EntryType::Directory, 0},
             Expected{"hard", EntryType::RegularFile, 5},
             Expected{"link-file", EntryType::Other, 0},
             Expected{"link-dir", EntryType::Other, 0},
             Expected{"pipe", EntryType::Other, 0},
         }) {
        SCOPED_TRACE(expected.name);
        const DirListing::Entry* entry = FindEntry(entries, expected.name);
        // This must stop the test, since the entry is dereferenced on the next lines.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, expected.type);
        EXPECT_EQ(entry->size, expected.size);
    }

    const DirListing::Entry& ab = *FindEntry(entries, "ab");
    EXPECT_TRUE(FindEntry(entries, "hard")->identity.SameFile(ab.identity));
    EXPECT_FALSE(FindEntry(entries, "a")->identity.SameFile(ab.identity));
    // 1'500'000'000 seconds times 1'000'000'000 plus 123'456'789 nanoseconds. A time cut to
    // seconds or microseconds would miss the last digits.
    EXPECT_EQ(ab.identity.times.modifiedNs, 1'500'000'000'123'456'789);
    EXPECT_TRUE(ab.identity.times.known & FileTimes::kModified);
    EXPECT_TRUE(ab.identity.times.known & FileTimes::kChanged);
    EXPECT_NE(ab.identity.times.changedNs, ab.identity.times.modifiedNs);  // set just now

    FileIdentity rootIdentity;
    FileIdentity dirIdentity;
    // The identities in the listing and those from DirectoryIdentity come from separate calls, and
    // must agree for folders to be recognised across them.
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Root(), rootIdentity));
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Path("dir"), dirIdentity));
    EXPECT_TRUE(FindEntry(entries, ".")->identity.SameFile(rootIdentity));
    EXPECT_TRUE(FindEntry(entries, "dir")->identity.SameFile(dirIdentity));
}

// A link to a folder yields the identity of the folder, not of the link, which the comparison with
// stat proves. A file, a link to nothing and a missing name all fail alike.
TEST(PosixPlatformTest, DirectoryIdentityFollowsLinksButAcceptsOnlyFolders)
{
    TempTree tree(
        {Folder("dir"), Symlink("link-dir", "dir"), File("file", "x"), Symlink("dangling", "nowhere")});
    PosixPlatform platform;
    FileIdentity dir;
    FileIdentity viaLink;
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Path("dir"), dir));
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Path("link-dir"), viaLink));
    struct stat onDisk {};
    ASSERT_EQ(::stat(tree.Path("dir").c_str(), &onDisk), 0);
    for (const FileIdentity& identity : {dir, viaLink}) {
        EXPECT_EQ(identity.device, static_cast<std::uint64_t>(onDisk.st_dev));
        EXPECT_EQ(identity.inode, static_cast<std::uint64_t>(onDisk.st_ino));
    }
    FileIdentity unused;
    EXPECT_FALSE(platform.DirectoryIdentity(tree.Path("file"), unused));
    EXPECT_FALSE(platform.DirectoryIdentity(tree.Path("dangling"), unused));
    EXPECT_FALSE(platform.DirectoryIdentity(tree.Path("missing"), unused));
}

// An empty folder is a success with just its dot entries, so a caller can tell it from a folder
// that could not be read. The same listing is used again after two failures and must still work.
TEST(PosixPlatformTest, ListDirectoryFailsOnlyWhenTheFolderCannotBeOpened)
{
    TempTree tree({File("file", "x"), Folder("empty")});
    PosixPlatform platform;
    DirListing entries;
    EXPECT_FALSE(platform.ListDirectory(tree.Path("missing/"), entries));
    EXPECT_FALSE(platform.ListDirectory(tree.Path("file/"), entries));
    ASSERT_TRUE(platform.ListDirectory(tree.Path("empty/"), entries));
    EXPECT_EQ(entries.Entries().size(), 2u);  // the dot entries
}

TEST(PosixPlatformTest, FoldersOpenBelowTheirParentsHandleWithoutFollowingLinks)
{
    TempTree tree({File("sub/f", "x"), Symlink("link", "sub")});
    PosixPlatform platform;
    // With no parent handle and an empty name, the folder is opened by the path in the last
    // argument.
    const FileHandle root = platform.OpenDirectory(FileHandle(), {}, tree.Root());
    ASSERT_TRUE(root.IsOpen());
    // The path given here ends in '/', which would resolve to the folder behind the link. The open
    // must be refused all the same, and not be retried by that path.
    EXPECT_FALSE(platform.OpenDirectory(root, "link", tree.Path("link/")).IsOpen());
    // Through the handle, and by the path when there is none.
    for (const bool byHandle : {true, false}) {
        SCOPED_TRACE(byHandle);
        // The closed handle in the second round makes ListOpenDirectory fall back on the path;
        // both rounds must give the same listing.
        const FileHandle sub =
            byHandle ? platform.OpenDirectory(root, "sub", tree.Path("sub/")) : FileHandle();
        DirListing listing;
        ASSERT_TRUE(platform.ListOpenDirectory(sub, tree.Path("sub/"), listing));
        std::vector<std::string> names;
        for (const DirListing::Entry& entry : listing.Entries())
            names.emplace_back(listing.Name(entry));
        EXPECT_EQ(names, (std::vector<std::string>{".", "..", "f"}));
        // Names are in byte order, so the last entry is "f", whose content "x" is one byte long.
        EXPECT_EQ(listing.Entries().back().size, 1);
    }
}

TEST(PosixPlatformTest, NamesThatAreNotUtf8RoundTripIntoOpen)
{
    // The bytes 0xff and 0xfe occur nowhere in UTF-8, and 0x80 cannot follow a 'b'. Any conversion
    // or replacement on the way would produce a name that no longer opens.
    const std::string name = "a\xff\xfe b\x80";
    TempTree tree({File(name, "content")});
    PosixPlatform platform;
    DirListing entries;
    ASSERT_TRUE(platform.ListDirectory(tree.Root(), entries));
    ASSERT_NE(FindEntry(entries, name), nullptr);

    // The name is taken from the listing rather than from the constant above, so this covers the
    // whole way from reading a name to opening it. The root path already ends in '/'.
    OpenResult opened =
        platform.OpenForCompare(tree.Root() + std::string(entries.Name(*FindEntry(entries, name))), 7);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(ReadText(platform, opened.handle, 0, 7), "content");
}

// Folder paths whose last '/' stands just below, at and just above PATH_MAX, where a
// split one byte off fails.
TEST(PosixPlatformTest, PathsAroundPathMaxWork)
{
    TempTree tree;
    PosixPlatform platform;
    for (int delta = -2; delta <= 2; ++delta) {
        SCOPED_TRACE(delta);
        // With a PATH_MAX of 4096 the folder paths are 4094 to 4098 bytes long, and the path of
        // the file inside is one byte longer still.
        const std::size_t length = static_cast<std::size_t>(PATH_MAX + delta);  // folder path with its '/'
        std::string folder = "case" + std::to_string(delta + 2) + "/";
        // Each round adds 201 bytes while more than 256 are left, so between 56 and 256 remain for
        // the last folder. With 300 left, one more round leaves 99: 98 times 'y' and the '/'. The
        // last name thus stays within the 255 bytes a file name may have.
        while (length - tree.Root().size() - folder.size() > 256)
            folder += std::string(200, 'x') + "/";
        folder += std::string(length - tree.Root().size() - folder.size() - 1, 'y') + "/";
        tree.Add(File(folder + "f", "in it"));
        const std::string path = tree.Path(folder);
        // The cases are worth something only if the length is exact, so a mistake in the
        // arithmetic above stops the test here.
        ASSERT_EQ(path.size(), length);

        FileIdentity identity;
        EXPECT_TRUE(platform.DirectoryIdentity(path, identity));
        DirListing entries;
        ASSERT_TRUE(platform.ListDirectory(path, entries));
        ASSERT_EQ(entries.Entries().size(), 3u);
        EXPECT_EQ(NameAt(entries, 2), "f");
        EXPECT_EQ(entries.Entries()[2].size, 5);
        OpenResult opened = platform.OpenForCompare(path + "f", 5);
        ASSERT_EQ(opened.status, OpenStatus::Opened);
        EXPECT_EQ(ReadText(platform, opened.handle, 0, 5), "in it");
    }
}

TEST(PosixPlatformTest, FolderChainFarPastPathMaxCanBeListedAndItsFilesOpened)
{
    TempTree tree;
    // 1000 folders of 11 bytes each, '/' included, make 11'000 bytes. That is more than two
    // PATH_MAX, so splitting the path once is not enough.
    const std::string deepest = MakeFolderChain(tree.Root(), 1000, "chain-link");
    ASSERT_GT(deepest.size(), 2u * PATH_MAX);
    tree.Add(File(deepest.substr(tree.Root().size()) + "f", "deep"));
    PosixPlatform platform;

    DirListing entries;
    ASSERT_TRUE(platform.ListDirectory(deepest, entries));
    ASSERT_EQ(entries.Entries().size(), 3u);
    EXPECT_EQ(NameAt(entries, 2), "f");
    EXPECT_EQ(entries.Entries()[2].type, EntryType::RegularFile);

    // Cutting off the last 11 bytes leaves the parent's path with its '/' at the end.
    const std::string parent = deepest.substr(0, deepest.size() - std::string("chain-link/").size());
    ASSERT_TRUE(platform.ListDirectory(parent, entries));
    ASSERT_NE(FindEntry(entries, "chain-link"), nullptr);
    FileIdentity identity;
    ASSERT_TRUE(platform.DirectoryIdentity(deepest, identity));
    EXPECT_TRUE(FindEntry(entries, "chain-link")->identity.SameFile(identity));

    OpenResult opened = platform.OpenForCompare(deepest + "f", 4);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    EXPECT_EQ(ReadText(platform, opened.handle, 0, 4), "deep");
    // A missing file and a missing folder on the way to it must both come out as Vanished, also
    // when the path has to be walked in pieces.
    EXPECT_EQ(platform.OpenForCompare(deepest + "missing", 4).status, OpenStatus::Vanished);
    EXPECT_EQ(platform.OpenForCompare(parent + "missing/chain-link/f", 4).status, OpenStatus::Vanished);
}

TEST(LongPathTest, ReportsErrorsThroughErrno)
{
    TempTree tree({File("file", "x")});
    // 500 folders of 11 bytes give 5500 bytes, more than one system call accepts as a path.
    const std::string deepest = MakeFolderChain(tree.Root(), 500, "chain-link");
    struct statx info {};
    // Cleared before each call, so that an error number left by an earlier one cannot pass for the
    // expected one.
    errno = 0;
    EXPECT_EQ(posix::StatxLongPath(deepest + "missing", 0, STATX_INO, info), -1);
    EXPECT_EQ(errno, ENOENT);
    errno = 0;
    // The way leads through a regular file, so the walk fails at its start, and this error must
    // survive any cleanup that follows.
    EXPECT_EQ(posix::OpenLongPath(tree.Path("file/") + deepest.substr(tree.Root().size()), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOTDIR);
    errno = 0;
    // A single name of PATH_MAX bytes has no '/' to split at, so the kernel's own error has to
    // come through.
    EXPECT_EQ(posix::OpenLongPath(tree.Root() + std::string(PATH_MAX, 'n'), O_RDONLY), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
}

// Where a result file's entries are opened: no symbolic link on the way, however long it is.
TEST(LongPathTest, FoldersOpenWithoutLinksOnlyWhereNoneLiesOnTheWay)
{
    // "real/up" leads back to the root of the tree, so "real/up/real/" reaches an existing folder
    // but passes a link on the way.
    TempTree tree({Folder("real/sub"), Symlink("link", "real"), Symlink("real/up", "..")});
    // 40 names of 200 bytes, each with its '/', add 8040 bytes.
    const std::string deep = MakeFolderChain(tree.Path("real/sub"), 40, std::string(200, 'd'));
    ASSERT_GT(deep.size(), std::size_t{PATH_MAX});
    // The same deep folder, with "link" in place of "real" at the start; only the first piece of
    // the walk can notice the link.
    const std::string deepThroughLink = tree.Path("link") + deep.substr(tree.Path("real").size());
    struct Case {
        std::string dir;
        bool opens;
    };
    // A ".." written in the path is allowed, since it is not a link; only real links on the way,
    // at the start, in the middle or at the end, make the open fail.
    const Case cases[] = {
        {"/", true},
        {tree.Path("real/sub/"), true},
        {tree.Path("real/sub/../sub"), true},
        {tree.Path("link/sub/"), false},
        {tree.Path("link/"), false},
        {tree.Path("real/up/real/"), false},
        {deep, true},
        {deepThroughLink, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.substr(0, 120));
        const FileHandle opened(posix::OpenFolderWithoutLinks(c.dir));
        EXPECT_EQ(opened.IsOpen(), c.opens);
        // The ordinary open follows links and succeeds for every case, which shows that a refusal
        // above comes from the link and not from a folder that is missing.
        ASSERT_TRUE(FileHandle(posix::OpenLongPath(c.dir, O_PATH | O_DIRECTORY)).IsOpen());
        // The way for kernels without openat2, on the paths it can take in one piece.
        if (c.dir.size() < PATH_MAX) {
            // The size must stay below PATH_MAX because the terminating null byte counts towards
            // that limit.
            EXPECT_EQ(FileHandle(posix::OpenFolderNameByName(AT_FDCWD, c.dir)).IsOpen(), c.opens);
        }
    }
}

TEST(PosixPlatformTest, OpenForCompareChecksWhatItOpenedByPathAndBelowAFolder)
{
    TempTree tree({
        File("file", "12345"),
        Symlink("link", "file"),
        Fifo("pipe"),
        Folder("dir"),
        File("sub/file", "12345"),
    });
    struct Case {
        const char* name;
        std::int64_t expectedSize;
        OpenStatus status;
    };
    PosixPlatform platform;
    for (const Case& c : {
             // The size is compared only for regular files: the pipe is Changed although its
             // expected size is 0. A link is Denied rather than followed, even though the file
             // behind it has the expected 5 bytes.
             Case{"file", 5, OpenStatus::Opened},
             Case{"file", 4, OpenStatus::Changed},
             Case{"missing", 5, OpenStatus::Vanished},
             Case{"link", 5, OpenStatus::Denied},
             Case{"pipe", 0, OpenStatus::Changed},  // and does not wait for a writer
             Case{"dir", 4096, OpenStatus::Changed},
             Case{"sub/file", 5, OpenStatus::Opened},
             Case{"sub/missing", 5, OpenStatus::Vanished},
         })
        for (const bool below : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (below ? " below the root" : " by path"));
            const FileHandle root(::open(tree.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            ASSERT_TRUE(root.IsOpen());
            // Both ways must give the same status and times; the first takes the name relative to
            // the open folder, the second the full path.
            const OpenResult result = below ? platform.OpenForCompareBelow(root, c.name, c.expectedSize)
                                            : platform.OpenForCompare(tree.Path(c.name), c.expectedSize);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.handle.IsOpen(), c.status == OpenStatus::Opened);
            // Opened and denied files report their times, where they exist, and which are known.
            struct statx info {};
            // Nothing is expected for a Changed file, and statx fails for a missing one, so both
            // must report zero times with no known bits. The link's own times are read, as the
            // Denied case concerns the link itself.
            const bool reported =
                c.status != OpenStatus::Changed &&
                ::statx(AT_FDCWD, tree.Path(c.name).c_str(), AT_SYMLINK_NOFOLLOW, STATX_ALL, &info) == 0;
            const auto ns = [&](const statx_timestamp& time) {
                return reported ? time.tv_sec * 1'000'000'000 + time.tv_nsec : 0;
            };
            EXPECT_EQ(result.times.modifiedNs, ns(info.stx_mtime));
            EXPECT_EQ(result.times.changedNs, ns(info.stx_ctime));
            // Some file systems keep no birth time and leave this bit clear. Then the time must be
            // 0 and kBorn unset, so that a 0 is not taken for a real date.
            const bool born = reported && (info.stx_mask & STATX_BTIME) != 0;
            EXPECT_EQ(result.times.bornNs, born ? ns(info.stx_btime) : 0);
            EXPECT_EQ(result.times.known,
                      reported ? FileTimes::kModified | FileTimes::kChanged | (born ? FileTimes::kBorn : 0)
                               : 0);
        }
}

TEST(PosixPlatformTest, OpenForCompareReportsRunningOutOfDescriptors)
{
    TempTree tree({File("file", "x")});
    const std::string path = tree.Path("file");
    PosixPlatform platform;
    // The file itself is fine. (Calling once here also spares the undefined-behaviour
    // sanitizer, whose first check of a virtual call needs a descriptor.)
    ASSERT_EQ(platform.OpenForCompare(path, 1).status, OpenStatus::Opened);
    const FileHandle source(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(source.IsOpen());
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<FileHandle> filler;
    // dup returns the lowest free number and fails once no number below 64 is left, so the table
    // is full when the loop ends. The handles in the vector keep the copies open.
    for (int fd = ::dup(static_cast<int>(source.Get())); fd >= 0; fd = ::dup(static_cast<int>(source.Get())))
        filler.emplace_back(fd);

    // Only the status is kept for now. The descriptors are freed and the limit restored before it
    // is checked, so a failure here does not harm the tests that follow.
    const OpenStatus status = platform.OpenForCompare(path, 1).status;
    filler.clear();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(status, OpenStatus::NoDescriptors);
}

// The worker opens files after taking its own table, while the main thread looks from outside at
// what is shared and what is not.
TEST(PosixPlatformTest, AThreadsOwnDescriptorTableHoldsWhatItOpensWhatItKeepsAndNoCopiesOfTheRest)
{
    TempTree tree({File("sub/file", "mine")});
    PosixPlatform platform;
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const FileHandle readEnd(ends[0]);
    FileHandle writeEnd(ends[1]);
    const FileHandle folder(::open(tree.Path("sub").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(folder.IsOpen());
    const FileHandle::Native keep[] = {folder.Get()};
    // The first promise tells the main thread that the worker has its table and its results are
    // written. The second keeps the worker alive until the checks are done: its exit would close
    // its whole table, and the pipe would end even if a copy of the write end had been kept.
    std::promise<void> tableReady, checked;
    int number = -1;
    struct stat opened {};
    // Starts as a value the test does not expect, so a check that never ran fails.
    OpenStatus belowKept = OpenStatus::Denied;
    bool standardStreamsKept = false;
    std::thread worker([&] {
        platform.OwnDescriptorTable(keep);
        belowKept = platform.OpenForCompareBelow(folder, "file", 4).status;
        // The result lives until the end of the lambda, so the file stays open while the main
        // thread looks for it.
        const OpenResult file = platform.OpenForCompare(tree.Path("sub/file"), 4);
        number = static_cast<int>(file.handle.Get());
        ::fstat(number, &opened);
        // The standard streams are not in the keep list and must survive without being named.
        standardStreamsKept = ::fcntl(STDERR_FILENO, F_GETFD) >= 0;
        tableReady.set_value();
        checked.get_future().wait();
    });
    tableReady.get_future().wait();
    // The worker keeps no copy of the write end: closing it here ends the pipe.
    writeEnd.Close();
    pollfd ready{.fd = static_cast<int>(readEnd.Get()), .events = POLLIN, .revents = 0};
    // With a timeout of 0 this only asks for the present state. Poll reports POLLHUP without being
    // asked for it, but only once no write end is open in any table.
    const int polled = ::poll(&ready, 1, 0);
    // The worker's file is not in the process's table, whatever stands at its number there.
    struct stat atNumber {};
    // The number may be unused here or belong to some other file, so the device and inode are
    // compared and not merely whether fstat succeeds.
    const bool sameHere = ::fstat(number, &atNumber) == 0 && atNumber.st_ino == opened.st_ino &&
                          atNumber.st_dev == opened.st_dev;
    // Nothing since the thread started may return early, because destroying a thread that was not
    // joined ends the process. All results are therefore checked after the join.
    checked.set_value();
    worker.join();
    EXPECT_EQ(polled, 1);
    EXPECT_TRUE(ready.revents & POLLHUP);
    EXPECT_EQ(belowKept, OpenStatus::Opened);
    EXPECT_GE(number, 0);
    EXPECT_FALSE(sameHere);
    EXPECT_TRUE(standardStreamsKept);
}

TEST(MountTableTest, ParsesDevicesTypesAndEscapedMountPoints)
{
    // The lines carry from zero to three optional fields before the lone "-", so the type has to
    // be found from that separator and not by its position.
    const std::string text =
        "22 28 0:21 / /proc rw,relatime shared:5 - proc proc rw\n"
        "23 28 0:22 / /sys rw,nosuid shared:7 master:2 propagate_from:1 - sysfs sysfs rw\n"
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"
        "51 28 259:1048575 / /mnt/my\\040disk rw shared:9 - ext4 /dev/nvme0n1p9 rw\n"
        "60 28 0:50 / /home/u/remote rw - fuse.sshfs u@host: rw\n"
        "61 28 0:51 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "not a mount line\n"
        "62 28 0:52 / /broken rw - \n"
        "63 28 0:53 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw";  // no final newline

    const std::vector<posix::MountEntry> entries = posix::ParseMountInfo(text);
    // Ten lines give eight entries: the line that is no mount and the one with nothing after its
    // "-" are dropped, and the last line counts without a newline. The indexes below count only
    // the kept ones.
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].device, makedev(0, 21));
    EXPECT_EQ(entries[0].fsType, "proc");
    EXPECT_EQ(entries[1].fsType, "sysfs");
    // The table writes a space as a backslash and its octal code, 040, which is 32.
    EXPECT_EQ(entries[4].mountPoint, "/mnt/my disk");
    // A minor number above 255 is spread over separate bits of the device number, so makedev is
    // needed; shifting the major by eight bits would not match.
    EXPECT_EQ(entries[4].device, makedev(259, 1048575));
    EXPECT_EQ(entries[4].fsType, "ext4");
    EXPECT_EQ(entries[5].fsType, "fuse.sshfs");
    EXPECT_EQ(entries[7].fsType, "autofs");

    // Only proc, sysfs, cgroup2 and autofs count. The tmpfs and the sshfs mount are left out,
    // though neither is a local disk, as they can hold a user's files.
    EXPECT_EQ(
        posix::PseudoFileSystemDevicesIn(text),
        (std::unordered_set<std::uint64_t>{makedev(0, 21), makedev(0, 22), makedev(0, 39), makedev(0, 53)}));
}

TEST(MountTableTest, TheRunningSystemsProcIsAPseudoFileSystem)
{
    struct stat proc {};
    if (::stat("/proc/self", &proc) != 0)
        GTEST_SKIP() << "no /proc here";
    // Comparing with stat shows that the device numbers built from the mount table are in the same
    // form as st_dev.
    EXPECT_TRUE(PosixPlatform().PseudoFileSystemDevices().contains(proc.st_dev));
}

TEST(PosixPlatformTest, TickCountCountsMilliseconds)
{
    PosixPlatform platform;
    const std::uint64_t before = platform.TickCount();
    platform.Sleep(30);
    const std::uint64_t elapsed = platform.TickCount() - before;
    EXPECT_GE(elapsed, 30u);
    EXPECT_LT(elapsed, 10'000u);  // not microseconds
    // The whole monotonic count, not its low 32 bits, which wrap after 49.7 days of uptime.
    const auto monotonicMs = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The two readings are taken one after the other, hence the tolerance of one second. A count
    // with another starting point would fail here even if its differences were right.
    EXPECT_NEAR(static_cast<double>(platform.TickCount()), static_cast<double>(monotonicMs.count()), 1000.0);
}

TEST(PosixPlatformTest, DiskOffsetTellsWhereAWrittenFileStarts)
{
    TempTree tree({File("data", std::string(65536, 'x')), File("empty", "")});
    {
        const int file = ::open(tree.Path("data").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::fsync(file), 0);  // a block still to be allocated has no place yet
        ::close(file);
    }
    PosixPlatform platform;
    const std::optional<std::uint64_t> data = platform.DiskOffset(tree.Path("data"));
    // No answer for a file with data means that the file system cannot tell, which is no failure
    // of the platform.
    if (!data)
        GTEST_SKIP() << "the file system of " << tree.Root() << " does not map files";
    EXPECT_GT(*data, 0u);
    // Asking again must give the same place, since nothing has written to the file in between.
    EXPECT_EQ(platform.DiskOffset(tree.Path("data")), data);
    EXPECT_EQ(platform.DiskOffset(tree.Path("empty")), std::nullopt);  // no data, no place
    EXPECT_EQ(platform.DiskOffset(tree.Path("missing")), std::nullopt);
}

}  // namespace
}  // namespace zwirnel::platform
