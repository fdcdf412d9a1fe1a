/*
 * Runs the Windows platform layer against real files in temporary trees: listing and opening
 * folders, opening files for comparison, deleting them and replacing them by hard links. Most
 * tests first list a folder to record a file's identity and size, then hand that record back to an
 * operation, which must refuse when the file no longer matches. Cases peculiar to Windows form a
 * table whose rows each build their own tree and may be left out. The last tests cover file ID
 * folding, time conversion, path conversion and the tick count.
 */
#include "../listing_helpers.h"
#include "platform/win32/file_facts.h"
#include "platform/win32/open_below.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zwirnel::platform::win32 {
namespace {

using zwirnel::test::File;
using zwirnel::test::FindEntry;
using zwirnel::test::Folder;
using zwirnel::test::HardLink;
using zwirnel::test::ReadText;
using zwirnel::test::TempTree;

// The path of `relative` in the tree for the calls that change the fixture.
std::wstring Wide(const TempTree& tree, const std::string& relative)
{
    return WidePath(tree.Path(relative));
}

DWORD Attributes(const TempTree& tree, const std::string& relative)
{
    return ::GetFileAttributesW(Wide(tree, relative).c_str());
}

bool Exists(const TempTree& tree, const std::string& relative)
{
    return Attributes(tree, relative) != INVALID_FILE_ATTRIBUTES;
}

// The entry `name` of the folder `dir` as the walk records it.
std::optional<DirListing::Entry> Listed(Win32Platform& platform, const std::string& dir,
                                        std::string_view name)
{
    DirListing listing;
    if (!platform.ListDirectory(dir, listing))
        return std::nullopt;
    // The entry points into the local listing, so it is copied into the result before the listing
    // goes away. Both a failed listing and a missing name give nullopt.
    const DirListing::Entry* entry = FindEntry(listing, name);
    return entry ? std::optional(*entry) : std::nullopt;
}

// Passes an empty callback and folds every outcome other than Done into false. Tests that need the
// exact reason call the platform themselves.
bool Deletes(Win32Platform& platform, const std::string& path, const FileIdentity& identity,
             std::int64_t size)
{
    return platform.DeleteUnchangedFile({path, identity, size}, {}).outcome == ChangeOutcome::Done;
}

bool Unchanged(Win32Platform& platform, const std::string& path, const FileIdentity& identity,
               std::int64_t size)
{
    return platform.IsUnchangedFile({path, identity, size});
}

// The file at `path` is the copy to be replaced and `target` is the kept file. One size serves
// both records, so this suits pairs of equal length only.
ChangeOutcome Link(Win32Platform& platform, const std::string& path, const FileIdentity& identity,
                   const std::string& target, const FileIdentity& targetIdentity, std::int64_t size)
{
    return platform.ReplaceByHardLink({path, identity, size}, {target, targetIdentity, size}, {}).outcome;
}

// Gives everyone every right on the file: Windows keeps the DACL, Wine turns it into the
// Linux mode 0777.
void GrantEveryone(const TempTree& tree, const std::string& relative)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;;FA;;;WD)", SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    // The DACL points into the descriptor's own memory, so the descriptor may be freed only after
    // the call that applies it.
    ASSERT_TRUE(::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    // A named, writable string is needed because SetNamedSecurityInfoW takes a non-const pointer
    // to the name.
    std::wstring path = Wide(tree, relative);
    EXPECT_EQ(::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                      nullptr, dacl, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ::LocalFree(descriptor);
}

// The dot entries count too, so a folder with two files gives 4. The tests use this to notice a
// temporary name left behind by a link attempt.
std::size_t EntriesIn(Win32Platform& platform, const std::string& dir)
{
    DirListing listing;
    EXPECT_TRUE(platform.ListDirectory(dir, listing)) << dir;
    return listing.Entries().size();
}

TEST(Win32PlatformTest, ListsEveryEntryInByteOrderWithTypesSizesAndIdentities)
{
    const TempTree tree({
        File("ab", "12345"),
        File("a", ""),
        File("B", "capital"),
        File("\xc3\xa9", "e acute"),
        File("-dash", "x"),
        Folder("dir"),
    });
    Win32Platform platform;
    DirListing listing;
    // The listing starts with a stale entry. The exact comparison of names below fails if
    // ListDirectory adds to the old contents instead of replacing them.
    listing.Add("left over from an earlier call");
    ASSERT_TRUE(platform.ListDirectory(tree.Root(), listing));

    // In bytes, "-" is 2D, "." is 2E, "B" is 42, "a" is 61 and the accented letter starts with C3,
    // which gives the order expected below.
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
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Root(), root));
    ASSERT_TRUE(platform.DirectoryIdentity(tree.Path("dir/"), dir));
    EXPECT_TRUE(FindEntry(listing, ".")->identity.SameFile(root));
    EXPECT_TRUE(FindEntry(listing, "dir")->identity.SameFile(dir));
    // A copy, because the same listing is filled again further down and pointers into it would not
    // outlast that.
    const DirListing::Entry ab = *FindEntry(listing, "ab");
    EXPECT_TRUE(Unchanged(platform, tree.Path("ab"), ab.identity, ab.size));
    // The open result reports the modification time, which must equal the listed one to the
    // nanosecond, or an unchanged file would look changed.
    EXPECT_EQ(platform.OpenForCompare(tree.Path("ab"), 5).times.modifiedNs, ab.identity.times.modifiedNs);

    FileIdentity unused;
    // A regular file is refused as a folder, with or without a trailing slash on its path.
    EXPECT_FALSE(platform.DirectoryIdentity(tree.Path("ab"), unused));
    EXPECT_FALSE(platform.ListDirectory(tree.Path("ab/"), listing));
    EXPECT_FALSE(platform.ListDirectory(tree.Path("missing/"), listing));
    // Opened by the walk below its parent's handle, and by its path where there is none.
    const FileHandle top = platform.OpenDirectory(FileHandle(), {}, tree.Root());
    const FileHandle none;
    ASSERT_TRUE(top.IsOpen());
    // Both ways of opening must lead to the same folder. The loop goes over pointers so that the
    // handles themselves are not copied.
    for (const FileHandle* parent : {&top, &none}) {
        SCOPED_TRACE(parent->IsOpen() ? "below the parent" : "by the path");
        const FileHandle opened = platform.OpenDirectory(*parent, "dir", tree.Path("dir/"));
        ASSERT_TRUE(opened.IsOpen());
        ASSERT_TRUE(platform.ListOpenDirectory(opened, tree.Path("dir/"), listing));
        EXPECT_EQ(listing.Entries().size(), 2u);  // the dot entries
        EXPECT_TRUE(FindEntry(listing, ".")->identity.SameFile(dir));
        EXPECT_FALSE(platform.OpenDirectory(*parent, "missing", tree.Path("missing/")).IsOpen());
    }
}

TEST(Win32PlatformTest, SubfoldersOpenBelowTheirParentsHandleOnly)
{
    const TempTree tree({File("dir/sub/f", "x"), File("file", "x")});
    Win32Platform platform;
    const FileHandle top = platform.OpenDirectory(FileHandle(), {}, tree.Root());
    ASSERT_TRUE(top.IsOpen());
    // OpenBelow resolves a name relative to the open parent and gets no full path, so the result
    // depends on the handle and not on what the path means by now.
    FileHandle dir = OpenBelow(top, "dir");
    ASSERT_TRUE(dir.IsOpen());
    DirListing listing;
    ASSERT_TRUE(platform.ListOpenDirectory(dir, tree.Path("nowhere/"), listing));  // the handle decides
    EXPECT_NE(FindEntry(listing, "sub"), nullptr);
    // Besides a missing name and a plain file, a name of two components and an empty name are
    // refused: "dir\sub" exists, but one step may go down one level only.
    for (const char* name : {"missing", "file", "dir\\sub", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(OpenBelow(top, name).IsOpen());
    }
    // Without an open parent there is nothing to resolve the name against, and the answer is a
    // closed handle.
    EXPECT_FALSE(OpenBelow(FileHandle(), "dir").IsOpen());
}

TEST(Win32PlatformTest, OpenForCompareChecksWhatItOpened)
{
    const TempTree tree({File("file", "12345"), Folder("dir")});
    struct Case {
        const char* name;
        std::int64_t expectedSize;
        OpenStatus status;
    };
    Win32Platform platform;
    // The file holds five bytes, so expecting 4 gives Changed. A missing parent folder counts as
    // Vanished just like a missing file, and a folder in the file's place is Changed.
    for (const Case& c : {
             Case{"file", 5, OpenStatus::Opened},
             Case{"file", 4, OpenStatus::Changed},
             Case{"missing", 5, OpenStatus::Vanished},
             Case{"missing-folder/file", 5, OpenStatus::Vanished},
             Case{"dir", 0, OpenStatus::Changed},
         }) {
        SCOPED_TRACE(c.name);
        const OpenResult result = platform.OpenForCompare(tree.Path(c.name), c.expectedSize);
        EXPECT_EQ(result.status, c.status);
        // The handle must be open exactly when the status says Opened, so a caller can rely on
        // either.
        EXPECT_EQ(result.handle.IsOpen(), c.status == OpenStatus::Opened);
    }
}

TEST(Win32PlatformTest, DeletesAndLinksOnlyUnchangedFiles)
{
    const TempTree tree({File("kept", "12345"), File("copy", "12345"), File("gone", "12345")});
    Win32Platform platform;
    // All three records are taken before anything changes. Dereferencing the optional needs the
    // entry to be there, which the tree just built provides.
    const DirListing::Entry kept = *Listed(platform, tree.Root(), "kept");
    const DirListing::Entry copy = *Listed(platform, tree.Root(), "copy");
    const DirListing::Entry gone = *Listed(platform, tree.Root(), "gone");

    EXPECT_FALSE(Deletes(platform, tree.Path("gone"), gone.identity, 4));  // another size
    FileIdentity touched = gone.identity;
    // One step of a Windows file time is 100 ns, so this is the smallest difference the file
    // system can record.
    touched.times.modifiedNs += 100;
    EXPECT_FALSE(Deletes(platform, tree.Path("gone"), touched, 5));
    EXPECT_TRUE(Exists(tree, "gone"));
    touched.times.known = 0;  // not recorded: volume, file ID and size decide
    EXPECT_TRUE(Deletes(platform, tree.Path("gone"), touched, 5));
    EXPECT_FALSE(Exists(tree, "gone"));
    // A file that is gone must not count as unchanged.
    EXPECT_FALSE(Unchanged(platform, tree.Path("gone"), gone.identity, 5));

    const ChangeResult made = platform.ReplaceByHardLink({tree.Path("copy"), copy.identity, 5},
                                                         {tree.Path("kept"), kept.identity, 5}, {});
    EXPECT_EQ(made.outcome, ChangeOutcome::Done);
    const std::optional<DirListing::Entry> linked = Listed(platform, tree.Root(), "copy");
    // Both optionals are dereferenced below, so the test stops here if either is empty.
    ASSERT_TRUE(linked && made.now);
    EXPECT_TRUE(linked->identity.SameFile(kept.identity));
    EXPECT_EQ(EntriesIn(platform, tree.Root()), 4u);  // the dots, kept and copy: no temporary name left
    // A new name changes a file's change time (Wine's, as Linux's): `now` is the kept file
    // as it is after the link.
    EXPECT_EQ(Link(platform, tree.Path("copy"), *made.now, tree.Path("kept"), *made.now, 5),
              ChangeOutcome::AlreadyLinked);
}

// What Windows does that Linux does not, one row each. A row whose fixture this system cannot
// make (Wine keeps names in UTF-8 and makes no links) says so and is left out.
TEST(Win32PlatformTest, WindowsCases)
{
    // The work of a row is split so that `check` runs only when `make` has answered true.
    struct Row {
        const char* what;
        // Builds the row in `tree`; false when this system cannot make it.
        std::function<bool(TempTree& tree)> make;
        std::function<void(Win32Platform& platform, TempTree& tree)> check;
    };
    const std::string loneSurrogate = "lone\xed\xa0\x80";  // U+D800 without its partner
    // Three names of 100 characters with their slashes make 303 characters, beyond MAX_PATH (260)
    // even without the root, while each name stays below the limit for a single component.
    const std::string deep =
        std::string(100, 'd') + "/" + std::string(100, 'e') + "/" + std::string(100, 'f') + "/";
    const Row rows[] = {
        {"a hard link is the same file, never a duplicate",
         [](TempTree& tree) {
             tree.Add(File("file", "12345"));
             tree.Add(HardLink("link", "file"));
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "file");
             const std::optional<DirListing::Entry> link = Listed(platform, tree.Root(), "link");
             ASSERT_TRUE(file && link);
             EXPECT_EQ(link->type, EntryType::RegularFile);
             EXPECT_TRUE(link->identity.SameFile(file->identity));
             // The record was taken through the name "file" but is checked through "link": both
             // names share one volume and file ID, so it must match.
             EXPECT_TRUE(Unchanged(platform, tree.Path("link"), file->identity, 5));
         }},
        {"a name with an unpaired surrogate is listed, opened and deleted by its listed name",
         [&](TempTree& tree) {
             // The exception from building the file is what tells that this system cannot hold the
             // name, and it is turned into a row left out instead of a failed test.
             try {
                 tree.Add(File(loneSurrogate, ""));
                 return true;
             } catch (const std::runtime_error&) {
                 return false;
             }
         },
         [&](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), loneSurrogate);
             ASSERT_TRUE(file);
             EXPECT_EQ(platform.OpenForCompare(tree.Path(loneSurrogate), 0).status, OpenStatus::Opened);
             EXPECT_TRUE(Deletes(platform, tree.Path(loneSurrogate), file->identity, 0));
             EXPECT_FALSE(Exists(tree, loneSurrogate));
         }},
        {"a path past MAX_PATH is listed, opened and deleted",
         [&](TempTree& tree) {
             tree.Add(File(deep + "file", "deep"));
             return true;
         },
         [&](Win32Platform& platform, TempTree& tree) {
             const std::string path = tree.Path(deep + "file");
             // Guards the fixture: with a shorter path the row would pass without testing long
             // paths.
             ASSERT_GT(path.size(), std::size_t{MAX_PATH});
             FileIdentity identity;
             EXPECT_TRUE(platform.DirectoryIdentity(tree.Path(deep), identity));
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Path(deep), "file");
             ASSERT_TRUE(file);
             {
                 const OpenResult opened = platform.OpenForCompare(path, 4);
                 ASSERT_EQ(opened.status, OpenStatus::Opened);
                 EXPECT_EQ(ReadText(platform, opened.handle, 0, 4), "deep");
             }  // an open file is deleted only when its last handle closes
             EXPECT_TRUE(Deletes(platform, path, file->identity, 4));
             EXPECT_FALSE(Exists(tree, deep + "file"));
         }},
        {"a file opened elsewhere without sharing cannot be opened",
         [](TempTree& tree) {
             tree.Add(File("locked", "12345"));
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             // Listed before the lock is taken, so the recorded time can be compared with the one
             // reported while the file is locked.
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "locked");
             ASSERT_TRUE(file);
             // A share mode of 0 makes later opens for reading, writing or deleting fail until
             // this handle closes at the end of the row.
             const FileHandle lock(reinterpret_cast<FileHandle::Native>(::CreateFileW(
                 Wide(tree, "locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)));
             ASSERT_TRUE(lock.IsOpen());
             const OpenResult result = platform.OpenForCompare(tree.Path("locked"), 5);
             EXPECT_EQ(result.status, OpenStatus::Denied);
             EXPECT_EQ(result.times.modifiedNs, file->identity.times.modifiedNs);  // still looked at
         }},
        {"a file replaced before its deletion stays",
         [](TempTree& tree) {
             tree.Add(File("file", "12345"));
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "file");
             ASSERT_TRUE(file);
             // Made while the old file exists, so that it cannot get the old file ID back; same
             // name, content and last-write time.
             tree.Add(File("new", "12345"));
             // The whole block is carried over: creation, access, write and change times together
             // with the attributes. With equal size and content too, the file ID is left to tell
             // the two files apart.
             FILE_BASIC_INFO times{};
             {
                 const FileHandle old(reinterpret_cast<FileHandle::Native>(
                     ::CreateFileW(Wide(tree, "file").c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr)));
                 const FileHandle made(reinterpret_cast<FileHandle::Native>(
                     ::CreateFileW(Wide(tree, "new").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr)));
                 ASSERT_TRUE(::GetFileInformationByHandleEx(reinterpret_cast<HANDLE>(old.Get()),
                                                            FileBasicInfo, &times, sizeof times));
                 ASSERT_TRUE(::SetFileInformationByHandle(reinterpret_cast<HANDLE>(made.Get()), FileBasicInfo,
                                                          &times, sizeof times));
             }
             // The handles above are closed by now, which the rename needs, since the one on "new"
             // shares nothing. The moved file keeps its own ID under the old name, so the record
             // no longer fits.
             ASSERT_TRUE(::MoveFileExW(Wide(tree, "new").c_str(), Wide(tree, "file").c_str(),
                                       MOVEFILE_REPLACE_EXISTING));
             EXPECT_FALSE(Unchanged(platform, tree.Path("file"), file->identity, 5));
             EXPECT_FALSE(Deletes(platform, tree.Path("file"), file->identity, 5));
             EXPECT_TRUE(Exists(tree, "file"));
         }},
        {"a read-only file is neither deleted nor replaced, and stays read-only",
         [](TempTree& tree) {
             // Mode 0444 stands for the read-only attribute here, as the check of the attributes
             // below confirms.
             tree.Add(File("file", "12345", 0444));
             tree.Add(File("other", "12345"));
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "file");
             const std::optional<DirListing::Entry> other = Listed(platform, tree.Root(), "other");
             ASSERT_TRUE(file && other);
             EXPECT_FALSE(Deletes(platform, tree.Path("file"), file->identity, 5));
             // The refusal must come before anything is altered: the file still matches its
             // record, keeps its attribute, and the folder holds just its two files and the dot
             // entries.
             EXPECT_EQ(
                 Link(platform, tree.Path("file"), file->identity, tree.Path("other"), other->identity, 5),
                 ChangeOutcome::NotRecorded);
             EXPECT_TRUE(Unchanged(platform, tree.Path("file"), file->identity, 5));
             EXPECT_NE(Attributes(tree, "file") & FILE_ATTRIBUTE_READONLY, 0u);
             EXPECT_EQ(EntriesIn(platform, tree.Root()), 4u);  // no temporary name left
         }},
        {"a copy whose access rights differ from the kept file's is not replaced",
         [](TempTree& tree) {
             tree.Add(File("open to all", "12345"));
             tree.Add(File("kept", "12345"));
             // Only this file gets the wide rights. "kept" keeps those it was created with, so the
             // two differ in access while size and content agree.
             GrantEveryone(tree, "open to all");
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "open to all");
             const std::optional<DirListing::Entry> kept = Listed(platform, tree.Root(), "kept");
             ASSERT_TRUE(file && kept);
             // Replacing the copy would silently give its path the kept file's rights, because
             // hard links share one security descriptor.
             EXPECT_EQ(Link(platform, tree.Path("open to all"), file->identity, tree.Path("kept"),
                            kept->identity, 5),
                       ChangeOutcome::OwnerDiffers);
             EXPECT_TRUE(Unchanged(platform, tree.Path("open to all"), file->identity, 5));
             EXPECT_EQ(EntriesIn(platform, tree.Root()), 4u);
         }},
        {"a copy of a read-only kept file is not replaced",
         [](TempTree& tree) {
             tree.Add(File("file", "12345"));
             // Here the read-only file is the kept one, the reverse of the earlier row. After a
             // link the writable copy's path would lead to a read-only file.
             tree.Add(File("kept", "12345", 0444));
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             const std::optional<DirListing::Entry> file = Listed(platform, tree.Root(), "file");
             const std::optional<DirListing::Entry> kept = Listed(platform, tree.Root(), "kept");
             ASSERT_TRUE(file && kept);
             // The differing read-only attribute is reported with the same outcome as differing
             // access rights.
             EXPECT_EQ(
                 Link(platform, tree.Path("file"), file->identity, tree.Path("kept"), kept->identity, 5),
                 ChangeOutcome::OwnerDiffers);
             EXPECT_TRUE(Unchanged(platform, tree.Path("file"), file->identity, 5));
             EXPECT_EQ(EntriesIn(platform, tree.Root()), 4u);
         }},
        {"a symbolic link is not a file, and a linked folder is not entered",
         [](TempTree& tree) {
             tree.Add(File("file", "12345"));
             tree.Add(Folder("dir"));
             // Wine answers success without making a link: only a reparse point counts.
             struct Link {
                 const char* name;
                 const char* target;
                 DWORD kind;
             };
             // Windows has separate kinds of link for files and folders, so the folder link needs
             // its own flag.
             for (const Link& link :
                  {Link{"link", "file", 0}, Link{"link-dir", "dir", SYMBOLIC_LINK_FLAG_DIRECTORY}}) {
                 ::CreateSymbolicLinkW(Wide(tree, link.name).c_str(), Wide(tree, link.target).c_str(),
                                       link.kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
                 // Both tests are needed: for a missing name the attributes come back as
                 // INVALID_FILE_ATTRIBUTES, which has every bit set and would pass as a reparse
                 // point.
                 if ((Attributes(tree, link.name) & FILE_ATTRIBUTE_REPARSE_POINT) == 0 ||
                     !Exists(tree, link.name))
                     return false;
             }
             return true;
         },
         [](Win32Platform& platform, TempTree& tree) {
             for (const char* name : {"link", "link-dir"}) {
                 SCOPED_TRACE(name);
                 const std::optional<DirListing::Entry> link = Listed(platform, tree.Root(), name);
                 ASSERT_TRUE(link);
                 EXPECT_EQ(link->type, EntryType::Other);
             }
             // The expected size 5 is that of the link's target, so an open that followed the link
             // would find everything in order and answer Opened.
             EXPECT_EQ(platform.OpenForCompare(tree.Path("link"), 5).status, OpenStatus::Changed);
             const FileHandle subfolder =
                 platform.OpenDirectory(FileHandle(), "link-dir", tree.Path("link-dir/"));
             DirListing listing;
             // The refusal may come at either step, on opening or on listing. The listing is asked
             // for only when the handle is open.
             EXPECT_FALSE(subfolder.IsOpen() &&
                          platform.ListOpenDirectory(subfolder, tree.Path("link-dir/"), listing));
         }},
    };
    Win32Platform platform;
    // One platform object serves all rows, but each row gets a fresh tree, so names such as "file"
    // can be used again and no row sees another's leftovers.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempTree tree;
        if (!row.make(tree)) {
            // Printed because the test still passes when a row is left out, and the output should
            // show what was not covered.
            std::printf("left out, this system cannot make it: %s\n", row.what);
            continue;
        }
        row.check(platform, tree);
    }
}

TEST(Win32PlatformTest, FileIdsOfOneHundredTwentyEightBitsFoldIntoTheInode)
{
    EXPECT_EQ(InodeOfFileId(0, 0x1234), 0x1234u);  // NTFS: the ID as it is
    std::vector<std::uint64_t> folded;
    for (std::uint64_t high : {1u, 2u, 3u}) {
        // Small neighbouring values in both halves are where a simple mix such as adding them
        // would collide: 1 + 2 and 2 + 1 give the same sum.
        for (std::uint64_t low : {0u, 1u, 2u})
            folded.push_back(InodeOfFileId(high, low));
    }
    // Sorting brings equal values together, so comparing neighbours finds a collision among any of
    // the nine results.
    std::ranges::sort(folded);
    EXPECT_EQ(std::ranges::adjacent_find(folded), folded.end());
    EXPECT_GT(folded.front(), 0xFFFF'FFFFu);  // far from the IDs of a volume whose high half is 0
    // Windows counts file times in steps of 100 ns from 1601. This number of steps reaches the
    // start of 1970, so it converts to 0, and one step more to 100 ns.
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
    // The current folder is not known here, so only the prefix and the end of the result are
    // checked.
    EXPECT_TRUE(relative.starts_with(L"\\\\?\\")) << NarrowFromWide(relative);
    EXPECT_TRUE(relative.ends_with(L"\\file"));
}

TEST(Win32PlatformTest, TickCountCountsMilliseconds)
{
    Win32Platform platform;
    const std::uint64_t before = platform.TickCount();
    platform.Sleep(30);
    const std::uint64_t elapsed = platform.TickCount() - before;
    // The count steps in about 16 ms, so the second reading can lag the sleep by one step.
    EXPECT_GE(elapsed, 30u - 16u);
    // The generous upper bound leaves room for a busy machine, yet still catches a wrong unit: 30
    // ms counted in microseconds would already be 30,000.
    EXPECT_LT(elapsed, 10'000u);
}

}  // namespace
}  // namespace zwirnel::platform::win32
