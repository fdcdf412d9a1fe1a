// The commands that change files on Windows: checked through the handles that change them,
// inside the folder that was opened, with the rights of the kept file and the recycle bin
// asked before anything moves.
#include "../listing_helpers.h"
#include "platform/win32/entry_place.h"
#include "platform/win32/name_below.h"
#include "platform/win32/open_below.h"
#include "platform/win32/recycle_bin.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "support/disk_entry.h"
#include "support/listed_entry.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shobjidl.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zwirnel::platform::win32 {
namespace {

using zwirnel::test::Exists;
using zwirnel::test::File;
using zwirnel::test::Folder;
using zwirnel::test::HardLink;
using zwirnel::test::ListedEntry;
using zwirnel::test::TempTree;

// The file at `relative` as the walk records it.
RecordedFile Recorded(Win32Platform& platform, const TempTree& tree, const std::string& relative)
{
    const DirListing::Entry entry = ListedEntry(platform, tree.Path(relative));
    return {.path = tree.Path(relative), .identity = entry.identity, .size = entry.size};
}

std::string Content(Win32Platform& platform, const TempTree& tree, const std::string& relative)
{
    const std::string path = tree.Path(relative);
    const std::int64_t size = ListedEntry(platform, path).size;
    return test::ReadText(platform, platform.OpenForCompare(path, size).handle, 0,
                          static_cast<std::size_t>(size));
}

// The names in the folder, dot entries left out.
std::vector<std::string> NamesIn(Win32Platform& platform, const std::string& dir)
{
    DirListing listing;
    EXPECT_TRUE(platform.ListDirectory(dir, listing)) << dir;
    std::vector<std::string> names;
    for (const DirListing::Entry& entry : listing.Entries()) {
        if (listing.Name(entry) != "." && listing.Name(entry) != "..")
            names.emplace_back(listing.Name(entry));
    }
    return names;
}

// Counts the questions and says yes, or no.
struct Confirmation {
    bool answer = true;
    int asked = 0;
    std::function<void()> meanwhile = [] {};

    ConfirmChange Ask()
    {
        return [this] {
            ++asked;
            meanwhile();
            return answer;
        };
    }
};

bool UnderWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

FileHandle OpenFileAt(const TempTree& tree, const std::string& relative, ACCESS_MASK access)
{
    const EntryPlace place = OpenPlaceOf(tree.Path(relative), false);
    return OpenFileBelow(place.folder, place.name, access);
}

TEST(FileChangesTest, EveryRecordedTimeIsComparedAndZeroIsATimeLikeAnyOther)
{
    const TempTree tree({File("file", "12345")});
    Win32Platform platform;
    const RecordedFile file = Recorded(platform, tree, "file");
    // The listing knows the three times, and they are the ones the file's handle gives.
    EXPECT_EQ(file.identity.times.known, FileTimes::kModified | FileTimes::kChanged | FileTimes::kBorn);
    const FileTimes opened = platform.OpenForCompare(file.path, 5).times;
    EXPECT_EQ(opened.changedNs, file.identity.times.changedNs);
    EXPECT_EQ(opened.bornNs, file.identity.times.bornNs);
    ASSERT_TRUE(platform.IsUnchangedFile(file));

    struct Case {
        const char* what;
        std::function<void(FileTimes&)> change;
        bool unchanged;
    };
    for (const Case& c : {
             Case{"another modification time", [](FileTimes& t) { t.modifiedNs += 100; }, false},
             Case{"another change time", [](FileTimes& t) { t.changedNs += 100; }, false},
             Case{"another birth time", [](FileTimes& t) { t.bornNs -= 100; }, false},
             Case{"a change time of 0", [](FileTimes& t) { t.changedNs = 0; }, false},
             Case{"a birth time of 0", [](FileTimes& t) { t.bornNs = 0; }, false},
             Case{"other times, none of them recorded",
                  [](FileTimes& t) { t = {.modifiedNs = 1, .changedNs = 2, .bornNs = 3, .known = 0}; }, true},
             Case{"another change time, not recorded",
                  [](FileTimes& t) {
                      t.changedNs = 0;
                      t.known &= ~FileTimes::kChanged;
                  },
                  true},
         }) {
        SCOPED_TRACE(c.what);
        RecordedFile seen = file;
        c.change(seen.identity.times);
        EXPECT_EQ(platform.IsUnchangedFile(seen), c.unchanged);
        if (!c.unchanged) {
            EXPECT_EQ(platform.DeleteUnchangedFile(seen, {}).outcome, ChangeOutcome::NotRecorded);
            EXPECT_TRUE(Exists(file.path));
        }
    }
}

TEST(FileChangesTest, DeletionAsksOnceBeforeTheFileGoes)
{
    const TempTree tree({File("kept", "x"), File("gone", "x")});
    Win32Platform platform;
    Confirmation confirmation{.answer = false};
    const RecordedFile kept = Recorded(platform, tree, "kept");
    EXPECT_EQ(platform.DeleteUnchangedFile(kept, confirmation.Ask()).outcome, ChangeOutcome::Refused);
    EXPECT_TRUE(platform.IsUnchangedFile(kept));
    confirmation.answer = true;
    EXPECT_EQ(platform.DeleteUnchangedFile(Recorded(platform, tree, "gone"), confirmation.Ask()).outcome,
              ChangeOutcome::Done);
    EXPECT_FALSE(Exists(tree.Path("gone")));
    EXPECT_EQ(confirmation.asked, 2);
}

// The folder's path is renamed after the folder was opened, and a new folder takes the old
// name: a name given below the open folder goes to the opened folder (Windows) or nowhere
// (Wine, which still goes by the old path and then finds it gone), never to the new one.
TEST(FileChangesTest, NamesGivenBelowAFolderHandleStayInTheOpenedFolder)
{
    TempTree tree({File("kept/file", "12345"), File("a/copy", "12345")});
    Win32Platform platform;
    const EntryPlace place = OpenPlaceOf(tree.Path("a/copy"), false);
    const FileHandle kept = OpenFileAt(tree, "kept/file", FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
    const FileHandle copy = OpenFileBelow(place.folder, place.name, DELETE | FILE_READ_ATTRIBUTES);
    ASSERT_TRUE(place.folder.IsOpen() && kept.IsOpen() && copy.IsOpen());
    ASSERT_TRUE(::MoveFileExW(WidePath(tree.Path("a")).c_str(), WidePath(tree.Path("b")).c_str(), 0));
    tree.Add(Folder("a"));

    const Naming linked = LinkBelow(kept, place.folder, L"link");
    const Naming renamed = RenameBelow(copy, place.folder, L"renamed");
    if (UnderWine()) {
        GTEST_SKIP() << "Wine goes by the folder's path as it was opened: the link was "
                     << (linked == Naming::Named ? "made in " : "not made; ")
                     << (Exists(tree.Path("a/link")) ? "the new folder" : "no folder") << ", the rename "
                     << (renamed == Naming::Named ? "made" : "refused");
    }
    EXPECT_TRUE(NamesIn(platform, tree.Path("a/")).empty());
    EXPECT_EQ(Exists(tree.Path("b/link")), linked == Naming::Named);
    EXPECT_EQ(Exists(tree.Path("b/renamed")), renamed == Naming::Named);
    EXPECT_NE(Exists(tree.Path("b/copy")), renamed == Naming::Named);
    // A name that is taken is never replaced.
    EXPECT_EQ(LinkBelow(kept, OpenPlaceOf(tree.Path("kept/file"), false).folder, L"file"), Naming::Taken);
}

TEST(FileChangesTest, AHardLinkTakesTheCopysPlaceOnlyWhenConfirmedAndNothingElseChanges)
{
    TempTree tree({File("kept/file", "12345"), File("a/copy", "12345")});
    Win32Platform platform;
    const RecordedFile kept = Recorded(platform, tree, "kept/file");
    const RecordedFile copy = Recorded(platform, tree, "a/copy");

    // Asked with the link at the name and the copy aside; "no" puts both back.
    Confirmation confirmation{.answer = false};
    confirmation.meanwhile = [&] {
        EXPECT_TRUE(ListedEntry(platform, copy.path).identity.SameFile(kept.identity));
        EXPECT_EQ(NamesIn(platform, tree.Path("a/")).size(), 2u);  // the copy waits aside
    };
    const ChangeResult refused = platform.ReplaceByHardLink(copy, kept, confirmation.Ask());
    EXPECT_EQ(refused.outcome, ChangeOutcome::Refused);
    ASSERT_TRUE(refused.now);
    EXPECT_TRUE(refused.now->SameFile(copy.identity));
    EXPECT_TRUE(platform.IsUnchangedFile({copy.path, *refused.now, 5}));
    EXPECT_EQ(NamesIn(platform, tree.Path("a/")), std::vector<std::string>{"copy"});
    EXPECT_EQ(test::FactsOf(kept.path).links, 1u);

    // "Yes", while the folder moves away and another one takes its path with a file of the
    // same name: that file stays as it is, the link lands in the folder that was opened.
    confirmation = {.answer = true};
    confirmation.meanwhile = [&] {
        ASSERT_TRUE(::MoveFileExW(WidePath(tree.Path("a")).c_str(), WidePath(tree.Path("b")).c_str(), 0));
        tree.Add(File("a/copy", "other"));
    };
    const RecordedFile keptNow = Recorded(platform, tree, "kept/file");  // its names changed its time
    const ChangeResult done =
        platform.ReplaceByHardLink({copy.path, *refused.now, 5}, keptNow, confirmation.Ask());
    EXPECT_EQ(done.outcome, ChangeOutcome::Done);
    ASSERT_TRUE(done.now);
    EXPECT_TRUE(done.now->SameFile(kept.identity));
    EXPECT_EQ(Content(platform, tree, "a/copy"), "other");
    EXPECT_EQ(NamesIn(platform, tree.Path("a/")), std::vector<std::string>{"copy"});
    EXPECT_TRUE(ListedEntry(platform, tree.Path("b/copy")).identity.SameFile(kept.identity));
    EXPECT_EQ(confirmation.asked, 1);
}

// A name left by a run that was cut off goes the next time a command works in its folder,
// where it is only a second name of a file; as the only name of a file it stays.
TEST(FileChangesTest, LeftoverPrivateNamesThatAreSecondNamesAreSwept)
{
    const TempTree tree({
        File("kept", "12345"),
        HardLink(".zwirnel-link-1-0", "kept"),
        HardLink(".zwirnel-aside-1-0", "kept"),
        File(".zwirnel-link-1-1", "only name"),
        File(".zwirnel-aside-1-1", "only name"),
        HardLink("second name", "kept"),
        File("gone", "x"),
    });
    Win32Platform platform;
    EXPECT_EQ(platform.DeleteUnchangedFile(Recorded(platform, tree, "gone"), {}).outcome,
              ChangeOutcome::Done);
    EXPECT_EQ(NamesIn(platform, tree.Root()),
              (std::vector<std::string>{".zwirnel-aside-1-1", ".zwirnel-link-1-1", "kept", "second name"}));
    EXPECT_EQ(test::FactsOf(tree.Path("kept")).links, 2u);
}

// Runs a Linux program in the tree's folder, as Wine can, and waits until `done` says so:
// Wine's handle of such a process is signalled at once. False where it cannot start one.
bool RunLinuxProgram(const TempTree& tree, const wchar_t* program, std::wstring command,
                     const std::function<bool()>& done)
{
    const std::wstring folder = WidePath(tree.Root());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &process))
        return false;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    for (int wait = 0; wait < 200 && !done(); ++wait)
        ::Sleep(10);
    return done();
}

// A symbolic link to a folder of the tree, made and removed by Linux's ln and rm under Wine
// (whose own call makes none, and whose deletion of one deletes what it leads to), else by
// Windows.
class FolderLink {
public:
    FolderLink(const TempTree& tree, std::string link, const std::string& target)
        : tree_(tree), link_(std::move(link))
    {
        const std::wstring command = L"ln -s " + WideFromNarrow(target) + L" " + WideFromNarrow(link_);
        byLinux_ = RunLinuxProgram(tree, L"Z:\\bin\\ln", command, [this] { return Made(); });
        if (!byLinux_)
            ::CreateSymbolicLinkW(WidePath(tree.Path(link_)).c_str(), WidePath(tree.Path(target)).c_str(),
                                  SYMBOLIC_LINK_FLAG_DIRECTORY |
                                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;
    ~FolderLink()
    {
        if (byLinux_)
            RunLinuxProgram(tree_, L"Z:\\bin\\rm", L"rm " + WideFromNarrow(link_),
                            [this] { return !Exists(tree_.Path(link_)); });
        else
            ::RemoveDirectoryW(WidePath(tree_.Path(link_)).c_str());
    }

    bool Made() const
    {
        const DWORD attributes = ::GetFileAttributesW(WidePath(tree_.Path(link_)).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    }

private:
    const TempTree& tree_;
    std::string link_;
    bool byLinux_ = false;
};

TEST(FileChangesTest, AFileOfAResultFileIsNotReachedThroughALinkedFolder)
{
    const TempTree tree({File("real/file", "12345"), File("kept", "12345")});
    const FolderLink link(tree, "via", "real");
    if (!link.Made())
        GTEST_SKIP() << "this system makes no link to a folder";
    Win32Platform platform;
    RecordedFile viaLink = Recorded(platform, tree, "real/file");
    viaLink.path = tree.Path("via/file");
    EXPECT_TRUE(platform.IsUnchangedFile(viaLink));  // the walk's own paths are followed
    viaLink.withoutLinks = true;
    RecordedFile kept = Recorded(platform, tree, "kept");
    kept.withoutLinks = true;
    EXPECT_FALSE(platform.IsUnchangedFile(viaLink));
    EXPECT_EQ(platform.DeleteUnchangedFile(viaLink, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(platform.ReplaceByHardLink(viaLink, kept, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(platform.ReplaceByHardLink(kept, viaLink, {}).outcome, ChangeOutcome::NotRecorded);
    EXPECT_TRUE(platform.IsUnchangedFile(kept));
    EXPECT_TRUE(Exists(tree.Path("real/file")));
}

TEST(FileChangesTest, TheTrashAsksTheVolumeFirstAndLeavesTheFileWhereThereIsNoBin)
{
    const TempTree tree({File("file", "12345")});
    std::wstring asked;
    Win32Platform platform([&](const std::wstring& root) {
        asked = root;
        return false;
    });
    Confirmation confirmation;
    EXPECT_EQ(platform.MoveUnchangedFileToTrash(Recorded(platform, tree, "file"), confirmation.Ask()).outcome,
              ChangeOutcome::NoTrash);
    EXPECT_TRUE(Exists(tree.Path("file")));
    EXPECT_EQ(confirmation.asked, 0);
    EXPECT_EQ(asked, VolumeRootOf(*PlainPath(tree.Path("file"))));
    EXPECT_TRUE(asked.ends_with(L"\\") && WideFromNarrow(tree.Root()).starts_with(asked))
        << NarrowFromWide(asked);
}

// The shell deletes for good what cannot go into the bin (too big for it, a volume without
// one) without asking when no window may ask: it is stopped before that.
TEST(FileChangesTest, TheShellIsStoppedWhereItWouldDeleteForGood)
{
    EXPECT_EQ(AnswerBeforeDelete(TSF_DELETE_RECYCLE_IF_POSSIBLE), S_OK);
    EXPECT_TRUE(FAILED(AnswerBeforeDelete(TSF_NORMAL)));
    EXPECT_TRUE(FAILED(AnswerBeforeDelete(TSF_DELETE_RECYCLE_IF_POSSIBLE - 1)));
}

TEST(FileChangesTest, TheTrashTakesOnlyTheRecordedFileAndSaysWhereItIsAfterwards)
{
    const TempTree tree({File("file", "12345"), File("changed", "12345"), File("kept", "x")});
    Win32Platform platform;
    const RecordedFile file = Recorded(platform, tree, "file");
    RecordedFile changed = Recorded(platform, tree, "changed");
    changed.identity.times.modifiedNs += 100;
    Confirmation confirmation{.answer = false};
    EXPECT_EQ(platform.MoveUnchangedFileToTrash(changed, confirmation.Ask()).outcome,
              ChangeOutcome::NotRecorded);
    EXPECT_EQ(platform.MoveUnchangedFileToTrash(file, confirmation.Ask()).outcome, ChangeOutcome::Refused);
    EXPECT_EQ(confirmation.asked, 1);
    EXPECT_TRUE(platform.IsUnchangedFile(file));

    const ChangeOutcome moved = platform.MoveUnchangedFileToTrash(file, {}).outcome;
    // Wine's shell has no IFileOperation (each call answers E_NOTIMPL): the file stays there.
    if (moved == ChangeOutcome::Failed)
        std::printf("the shell of this system moved nothing into the recycle bin\n");
    else
        EXPECT_EQ(moved, ChangeOutcome::Done);
    EXPECT_EQ(Exists(file.path), moved == ChangeOutcome::Failed);
    EXPECT_TRUE(Exists(tree.Path("kept")));
}

// A folder goes as one item, only as the recorded folder, and is looked at in its place last.
TEST(FileChangesTest, AFolderGoesToTheTrashOnlyAsTheRecordedOneAfterTheLastLook)
{
    const TempTree tree({File("folder/file", "12345")});
    Win32Platform platform;
    RecordedFolder folder{.path = tree.Path("folder/"), .identity = {}};
    ASSERT_TRUE(platform.DirectoryIdentity(folder.path, folder.identity));
    RecordedFolder another = folder;
    another.identity.inode += 1;
    std::vector<std::string> asked;
    const ConfirmFolderChange no = [&](const std::string& contentAt) {
        asked.push_back(contentAt);
        return false;
    };
    EXPECT_EQ(platform.MoveFolderToTrash(another, no).outcome, ChangeOutcome::NotRecorded);
    EXPECT_EQ(platform.MoveFolderToTrash(folder, no).outcome, ChangeOutcome::Refused);
    EXPECT_EQ(asked, std::vector<std::string>{folder.path});
    EXPECT_TRUE(Exists(tree.Path("folder/file")));

    const ChangeOutcome moved = platform.MoveFolderToTrash(folder, {}).outcome;
    if (moved == ChangeOutcome::Failed)
        std::printf("the shell of this system moved nothing into the recycle bin\n");
    else
        EXPECT_EQ(moved, ChangeOutcome::Done);
    EXPECT_EQ(Exists(tree.Path("folder/file")), moved == ChangeOutcome::Failed);
}

TEST(FileChangesTest, ThePlainPathIsOnlyGivenWhereItNamesTheSameEntry)
{
    struct Case {
        std::string path;
        std::optional<std::wstring> plain;
    };
    for (const Case& c : {
             Case{"C:\\data\\file", L"C:\\data\\file"},
             Case{"C:/data/file", L"C:\\data\\file"},
             Case{"C:\\data\\..\\file", L"C:\\file"},
             Case{"\\\\server\\share\\file", L"\\\\server\\share\\file"},
             Case{"C:\\data\\name.", std::nullopt},
             Case{"C:\\data\\name ", std::nullopt},
             Case{"C:\\" + std::string(MAX_PATH, 'x'), std::nullopt},
             Case{"relative", std::nullopt},
         }) {
        EXPECT_EQ(PlainPath(c.path), c.plain) << c.path;
    }
}

}  // namespace
}  // namespace zwirnel::platform::win32
