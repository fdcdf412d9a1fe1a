#include "platform/win32/file_facts.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zwirnel::platform::win32 {
namespace {

using test::ScratchFolder;

const DirListing::Entry* FindEntry(const DirListing& listing, std::string_view name)
{
    const auto entries = listing.Entries();
    const auto found = std::ranges::find_if(
        entries, [&](const DirListing::Entry& entry) { return listing.Name(entry) == name; });
    return found == entries.end() ? nullptr : &*found;
}

// The entry `name` of the folder `dir` as the walk records it.
std::optional<DirListing::Entry> Listed(Win32Platform& platform, const std::string& dir,
                                        std::string_view name)
{
    DirListing listing;
    if (!platform.ListDirectory(dir, listing))
        return std::nullopt;
    const DirListing::Entry* entry = FindEntry(listing, name);
    return entry ? std::optional(*entry) : std::nullopt;
}

std::string ReadText(Win32Platform& platform, const FileHandle& file, std::int64_t offset, std::size_t length)
{
    std::string text(length, '\0');
    const std::int64_t count =
        platform.ReadAt(file, offset, std::as_writable_bytes(std::span(text.data(), text.size())));
    text.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return text;
}

TEST(Win32PlatformTest, ListsEveryEntryInByteOrderWithTypesSizesAndIdentities)
{
    ScratchFolder folder;
    folder.Write("ab", "12345");
    folder.Write("a", "");
    folder.Write("B", "capital");
    folder.Write("\xc3\xa9", "e acute");
    folder.Write("-dash", "x");
    folder.MakeFolder("dir");
    Win32Platform platform;
    DirListing listing;
    listing.Add("left over from an earlier call");
    ASSERT_TRUE(platform.ListDirectory(folder.Path(), listing));

    std::vector<std::string> names;
    for (const DirListing::Entry& entry : listing.Entries())
        names.emplace_back(listing.Name(entry));
    // By the UTF-8 bytes, not as Windows orders names: "B" before "a", the two-byte name last.
    EXPECT_EQ(names, (std::vector<std::string>{"-dash", ".", "..", "B", "a", "ab", "dir", "\xc3\xa9"}));
    EXPECT_EQ(FindEntry(listing, "ab")->type, EntryType::RegularFile);
    EXPECT_EQ(FindEntry(listing, "ab")->size, 5);
    EXPECT_EQ(FindEntry(listing, "dir")->type, EntryType::Directory);
    EXPECT_FALSE(FindEntry(listing, "a")->identity.SameFile(FindEntry(listing, "ab")->identity));

    // The listing's identities are the ones a handle gives.
    FileIdentity root;
    FileIdentity dir;
    ASSERT_TRUE(platform.DirectoryIdentity(folder.Path(), root));
    ASSERT_TRUE(platform.DirectoryIdentity(folder.Path("dir\\"), dir));
    EXPECT_TRUE(FindEntry(listing, ".")->identity.SameFile(root));
    EXPECT_TRUE(FindEntry(listing, "dir")->identity.SameFile(dir));
    const DirListing::Entry ab = *FindEntry(listing, "ab");
    EXPECT_TRUE(platform.IsUnchangedFile(folder.Path("ab"), ab.identity, ab.size));
    EXPECT_EQ(platform.OpenForCompare(folder.Path("ab"), 5).modifiedNs, ab.identity.modifiedNs);

    FileIdentity unused;
    EXPECT_FALSE(platform.DirectoryIdentity(folder.Path("ab"), unused));
    EXPECT_FALSE(platform.ListDirectory(folder.Path("ab\\"), listing));
    EXPECT_FALSE(platform.ListDirectory(folder.Path("missing\\"), listing));
    // Opened by the walk as a subfolder, and by its path.
    const FileHandle opened = platform.OpenDirectory(FileHandle(), "dir", folder.Path("dir\\"));
    ASSERT_TRUE(opened.IsOpen());
    ASSERT_TRUE(platform.ListOpenDirectory(opened, folder.Path("dir\\"), listing));
    EXPECT_EQ(listing.Entries().size(), 2u);  // the dot entries
}

TEST(Win32PlatformTest, OpenForCompareChecksWhatItOpened)
{
    ScratchFolder folder;
    folder.Write("file", "12345");
    folder.MakeFolder("dir");
    struct Case {
        const char* name;
        std::int64_t expectedSize;
        OpenStatus status;
    };
    Win32Platform platform;
    for (const Case& c : {
             Case{"file", 5, OpenStatus::Opened},
             Case{"file", 4, OpenStatus::Changed},
             Case{"missing", 5, OpenStatus::Vanished},
             Case{"missing-folder\\file", 5, OpenStatus::Vanished},
             Case{"dir", 0, OpenStatus::Changed},
         }) {
        SCOPED_TRACE(c.name);
        const OpenResult result = platform.OpenForCompare(folder.Path(c.name), c.expectedSize);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.handle.IsOpen(), c.status == OpenStatus::Opened);
    }
}

TEST(Win32PlatformTest, ReadAtReadsAtExplicitOffsetsUpToTheEndOfTheFile)
{
    std::string content;
    for (int i = 0; i < 100'000; ++i)
        content += static_cast<char>('a' + i % 26);
    ScratchFolder folder;
    folder.Write("file", content);
    Win32Platform platform;
    const OpenResult opened = platform.OpenForCompare(folder.Path("file"), 100'000);
    ASSERT_EQ(opened.status, OpenStatus::Opened);
    struct Case {
        std::int64_t offset;
        std::size_t length;
        std::string expected;
    };
    // Out of order, so that a read that used the file's position would show.
    for (const Case& c : {
             Case{4096, 4096, content.substr(4096, 4096)},
             Case{0, content.size(), content},
             Case{99'998, 4096, content.substr(99'998)},
             Case{100'000, 4096, ""},
             Case{std::int64_t{5} << 32, 10, ""},
         }) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ReadText(platform, opened.handle, c.offset, c.length), c.expected);
    }
    std::byte buffer[16];
    EXPECT_EQ(platform.ReadAt(opened.handle, -1, buffer), -1);
    EXPECT_EQ(platform.ReadAt(FileHandle(), 0, buffer), -1);
}

TEST(Win32PlatformTest, DeletesAndLinksOnlyUnchangedFiles)
{
    ScratchFolder folder;
    folder.Write("kept", "12345");
    folder.Write("copy", "12345");
    folder.Write("gone", "12345");
    Win32Platform platform;
    const DirListing::Entry kept = *Listed(platform, folder.Path(), "kept");
    const DirListing::Entry copy = *Listed(platform, folder.Path(), "copy");
    const DirListing::Entry gone = *Listed(platform, folder.Path(), "gone");

    EXPECT_FALSE(platform.DeleteUnchangedFile(folder.Path("gone"), gone.identity, 4));  // another size
    FileIdentity touched = gone.identity;
    touched.modifiedNs += 100;
    EXPECT_FALSE(platform.DeleteUnchangedFile(folder.Path("gone"), touched, 5));
    EXPECT_TRUE(folder.Exists("gone"));
    touched.modifiedNs = 0;  // not recorded: volume, file ID and size decide
    EXPECT_TRUE(platform.DeleteUnchangedFile(folder.Path("gone"), touched, 5));
    EXPECT_FALSE(folder.Exists("gone"));
    EXPECT_FALSE(platform.IsUnchangedFile(folder.Path("gone"), gone.identity, 5));

    EXPECT_EQ(
        platform.ReplaceByHardLink(folder.Path("copy"), copy.identity, folder.Path("kept"), kept.identity, 5),
        Platform::LinkResult::Linked);
    const std::optional<DirListing::Entry> linked = Listed(platform, folder.Path(), "copy");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->identity.SameFile(kept.identity));
    DirListing listing;
    ASSERT_TRUE(platform.ListDirectory(folder.Path(), listing));
    EXPECT_EQ(listing.Entries().size(), 4u);  // the dots, kept and copy: no temporary name left
    EXPECT_EQ(platform.ReplaceByHardLink(folder.Path("copy"), linked->identity, folder.Path("kept"),
                                         kept.identity, 5),
              Platform::LinkResult::AlreadyLinked);
}

// What Windows does that Linux does not, one row each; a row whose fixture Wine cannot make
// says so and is left out.
TEST(Win32PlatformTest, WindowsCases)
{
    struct Row {
        const char* what;
        // Builds the row in `folder`; false when this system cannot make it.
        std::function<bool(const ScratchFolder& folder)> make;
        std::function<void(Win32Platform& platform, const ScratchFolder& folder)> check;
    };
    const std::string loneSurrogate = "lone\xed\xa0\x80";  // U+D800 without its partner
    const std::string deep =
        std::string(100, 'd') + "\\" + std::string(100, 'e') + "\\" + std::string(100, 'f') + "\\";
    const Row rows[] = {
        {"a hard link is the same file, never a duplicate",
         [](const ScratchFolder& folder) {
             folder.Write("file", "12345");
             return ::CreateHardLinkW(folder.Wide("link").c_str(), folder.Wide("file").c_str(), nullptr) != 0;
         },
         [](Win32Platform& platform, const ScratchFolder& folder) {
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(), "file");
             const std::optional<DirListing::Entry> link = Listed(platform, folder.Path(), "link");
             ASSERT_TRUE(file && link);
             EXPECT_EQ(link->type, EntryType::RegularFile);
             EXPECT_TRUE(link->identity.SameFile(file->identity));
             EXPECT_TRUE(platform.IsUnchangedFile(folder.Path("link"), file->identity, 5));
         }},
        {"a name with an unpaired surrogate is listed, opened and deleted by its listed name",
         [&](const ScratchFolder& folder) {
             const HANDLE file = ::CreateFileW(folder.Wide(loneSurrogate).c_str(), GENERIC_WRITE, 0, nullptr,
                                               CREATE_NEW, 0, nullptr);
             ::CloseHandle(file);
             return file != INVALID_HANDLE_VALUE;
         },
         [&](Win32Platform& platform, const ScratchFolder& folder) {
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(), loneSurrogate);
             ASSERT_TRUE(file);
             EXPECT_EQ(platform.OpenForCompare(folder.Path(loneSurrogate), 0).status, OpenStatus::Opened);
             EXPECT_TRUE(platform.DeleteUnchangedFile(folder.Path(loneSurrogate), file->identity, 0));
             EXPECT_FALSE(folder.Exists(loneSurrogate));
         }},
        {"a path past MAX_PATH is listed, opened and deleted",
         [&](const ScratchFolder& folder) {
             folder.Write(deep + "file", "deep");
             return true;
         },
         [&](Win32Platform& platform, const ScratchFolder& folder) {
             const std::string path = folder.Path(deep + "file");
             ASSERT_GT(path.size(), std::size_t{MAX_PATH});
             FileIdentity identity;
             EXPECT_TRUE(platform.DirectoryIdentity(folder.Path(deep), identity));
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(deep), "file");
             ASSERT_TRUE(file);
             {
                 const OpenResult opened = platform.OpenForCompare(path, 4);
                 ASSERT_EQ(opened.status, OpenStatus::Opened);
                 EXPECT_EQ(ReadText(platform, opened.handle, 0, 4), "deep");
             }  // an open file is deleted only when its last handle closes
             EXPECT_TRUE(platform.DeleteUnchangedFile(path, file->identity, 4));
             EXPECT_FALSE(folder.Exists(deep + "file"));
         }},
        {"a file opened elsewhere without sharing cannot be opened",
         [](const ScratchFolder& folder) {
             folder.Write("locked", "12345");
             return true;
         },
         [](Win32Platform& platform, const ScratchFolder& folder) {
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(), "locked");
             ASSERT_TRUE(file);
             const HANDLE lock = ::CreateFileW(folder.Wide("locked").c_str(), GENERIC_READ, 0, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(lock, INVALID_HANDLE_VALUE);
             const OpenResult result = platform.OpenForCompare(folder.Path("locked"), 5);
             ::CloseHandle(lock);
             EXPECT_EQ(result.status, OpenStatus::Denied);
             EXPECT_EQ(result.modifiedNs, file->identity.modifiedNs);  // still looked at
         }},
        {"a file replaced before its deletion stays",
         [](const ScratchFolder& folder) {
             folder.Write("file", "12345");
             return true;
         },
         [](Win32Platform& platform, const ScratchFolder& folder) {
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(), "file");
             ASSERT_TRUE(file);
             // Made while the old file exists, so that it cannot get the old file ID back; same
             // name, content and last-write time.
             folder.Write("new", "12345");
             FILE_BASIC_INFO times{};
             const HANDLE old = ::CreateFileW(folder.Wide("file").c_str(), FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             ::GetFileInformationByHandleEx(old, FileBasicInfo, &times, sizeof times);
             ::CloseHandle(old);
             const HANDLE made = ::CreateFileW(folder.Wide("new").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
             ::SetFileInformationByHandle(made, FileBasicInfo, &times, sizeof times);
             ::CloseHandle(made);
             ASSERT_TRUE(::MoveFileExW(folder.Wide("new").c_str(), folder.Wide("file").c_str(),
                                       MOVEFILE_REPLACE_EXISTING));
             EXPECT_FALSE(platform.IsUnchangedFile(folder.Path("file"), file->identity, 5));
             EXPECT_FALSE(platform.DeleteUnchangedFile(folder.Path("file"), file->identity, 5));
             EXPECT_TRUE(folder.Exists("file"));
         }},
        {"a read-only file is not deleted, and stays read-only",
         [](const ScratchFolder& folder) {
             folder.Write("file", "12345");
             folder.Write("other", "12345");
             return ::SetFileAttributesW(folder.Wide("file").c_str(), FILE_ATTRIBUTE_READONLY) != 0;
         },
         [](Win32Platform& platform, const ScratchFolder& folder) {
             const std::optional<DirListing::Entry> file = Listed(platform, folder.Path(), "file");
             const std::optional<DirListing::Entry> other = Listed(platform, folder.Path(), "other");
             ASSERT_TRUE(file && other);
             EXPECT_FALSE(platform.DeleteUnchangedFile(folder.Path("file"), file->identity, 5));
             EXPECT_EQ(platform.ReplaceByHardLink(folder.Path("file"), file->identity, folder.Path("other"),
                                                  other->identity, 5),
                       Platform::LinkResult::NotLinked);
             EXPECT_TRUE(folder.Exists("file"));
             EXPECT_NE(folder.Attributes("file") & FILE_ATTRIBUTE_READONLY, 0u);
             DirListing listing;
             ASSERT_TRUE(platform.ListDirectory(folder.Path(), listing));
             EXPECT_EQ(listing.Entries().size(), 4u);  // no temporary name left
             ::SetFileAttributesW(folder.Wide("file").c_str(), FILE_ATTRIBUTE_NORMAL);
         }},
        {"a symbolic link is not a file, and not followed",
         [](const ScratchFolder& folder) {
             folder.Write("file", "12345");
             folder.MakeFolder("dir");
             // Wine answers success without making a link: only a reparse point counts.
             ::CreateSymbolicLinkW(folder.Wide("link").c_str(), folder.Wide("file").c_str(),
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
             ::CreateSymbolicLinkW(folder.Wide("link-dir").c_str(), folder.Wide("dir").c_str(),
                                   SYMBOLIC_LINK_FLAG_DIRECTORY |
                                       SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
             return folder.Exists("link") &&
                    (folder.Attributes("link") & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
                    folder.Exists("link-dir") &&
                    (folder.Attributes("link-dir") & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
         },
         [](Win32Platform& platform, const ScratchFolder& folder) {
             for (const char* name : {"link", "link-dir"}) {
                 SCOPED_TRACE(name);
                 const std::optional<DirListing::Entry> link = Listed(platform, folder.Path(), name);
                 ASSERT_TRUE(link);
                 EXPECT_EQ(link->type, EntryType::Other);
             }
             EXPECT_EQ(platform.OpenForCompare(folder.Path("link"), 5).status, OpenStatus::Changed);
             const FileHandle subfolder =
                 platform.OpenDirectory(FileHandle(), "link-dir", folder.Path("link-dir\\"));
             DirListing listing;
             EXPECT_FALSE(subfolder.IsOpen() &&
                          platform.ListOpenDirectory(subfolder, folder.Path("link-dir\\"), listing));
         }},
    };
    Win32Platform platform;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const ScratchFolder folder;
        if (!row.make(folder)) {
            std::printf("left out, this system cannot make it: %s\n", row.what);
            continue;
        }
        row.check(platform, folder);
    }
}

TEST(Win32PlatformTest, FileIdsOfOneHundredTwentyEightBitsFoldIntoTheInode)
{
    EXPECT_EQ(InodeOfFileId(0, 0x1234), 0x1234u);  // NTFS: the ID as it is
    std::vector<std::uint64_t> folded;
    for (std::uint64_t high : {1u, 2u, 3u}) {
        for (std::uint64_t low : {0u, 1u, 2u})
            folded.push_back(InodeOfFileId(high, low));
    }
    std::ranges::sort(folded);
    EXPECT_EQ(std::ranges::adjacent_find(folded), folded.end());
    EXPECT_GT(folded.front(), 0xFFFF'FFFFu);  // far from the IDs of a volume whose high half is 0
    EXPECT_EQ(NsSince1970(116'444'736'000'000'000), 0);
    EXPECT_EQ(NsSince1970(116'444'736'000'000'001), 100);
}

TEST(WidePathTest, AbsolutePathsTakeTheLongForm)
{
    struct Case {
        const char* path;
        const wchar_t* wide;
    };
    for (const Case& c : {
             Case{"C:\\data\\file", L"\\\\?\\C:\\data\\file"},
             Case{"C:\\", L"\\\\?\\C:\\"},
             Case{"C:/data/file", L"\\\\?\\C:\\data\\file"},
             Case{"C:\\data\\..\\other\\.\\file", L"\\\\?\\C:\\other\\file"},
             Case{"C:\\name.", L"\\\\?\\C:\\name."},  // kept as listed
             Case{"\\\\server\\share\\file", L"\\\\?\\UNC\\server\\share\\file"},
             Case{"\\\\?\\C:\\as it is", L"\\\\?\\C:\\as it is"},
             Case{"\\\\.\\PhysicalDrive0", L"\\\\.\\PhysicalDrive0"},
         }) {
        EXPECT_EQ(WidePath(c.path), c.wide) << c.path;
    }
    // A relative path is made absolute against the current folder.
    const std::wstring relative = WidePath("file");
    EXPECT_TRUE(relative.starts_with(L"\\\\?\\")) << NarrowFromWide(relative);
    EXPECT_TRUE(relative.ends_with(L"\\file"));
}

TEST(Win32PlatformTest, TickCountCountsMilliseconds)
{
    Win32Platform platform;
    const std::uint64_t before = platform.TickCount();
    platform.Sleep(30);
    const std::uint64_t elapsed = platform.TickCount() - before;
    EXPECT_GE(elapsed, 25u);  // the system's timer steps in about 16 ms
    EXPECT_LT(elapsed, 10'000u);
}

}  // namespace
}  // namespace zwirnel::platform::win32
