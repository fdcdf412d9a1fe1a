// Moving an entry into the user's trash through its open folder, and which trash may take it.
#include "platform/file_handle.h"
#include "platform/posix/trash_can.h"
#include "private_tmpfs.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace zwirnel::platform::posix {
namespace {

using test::File;
using test::Folder;
using test::Symlink;
using test::TempTree;
using test::RunWithTmpfsAt;
using test::TreeEntry;

// The owner that ExpectVolumeTrashRules gives to the entries in `othersOwn`. It has to differ from
// the effective user, which is root in the test that uses it.
constexpr uid_t kNobody = 65534;

// The effective user's number as text; it ends the name of a volume's own trash, ".Trash-" + kUid,
// and names the user's folder inside a shared ".Trash".
const std::string kUid = std::to_string(::geteuid());

// Sets an environment variable for the life of the object; nullopt unsets it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        // The old value is copied before Set() runs, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    // Where the variable was unset before, old_ is still nullopt, so Set() removes it again
    // instead of leaving it empty.
    ~ScopedVariable() { Set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value) const
    {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }

    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

FileHandle OpenFolder(const std::string& path)
{
    // O_PATH gives a descriptor that names the folder for the *at calls but cannot read it, so
    // code that is handed it has to open what it reads. A failed open is recorded as a test
    // failure, and the closed handle is still returned.
    FileHandle folder(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(folder.IsOpen()) << path;
    return folder;
}

int Fd(const FileHandle& handle)
{
    return static_cast<int>(handle.Get());
}

std::string Content(const std::string& path)
{
    // Gives an empty string for a file that cannot be opened as well as for an empty one, so the
    // tests compare with text that is not empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ContentAt(int folder, const std::string& name)
{
    // The name is looked up in the open folder and not by a path, and O_NOFOLLOW makes a link fail
    // to open. One read of at most 64 bytes is enough for the short texts used here; any failure
    // gives an empty string.
    const FileHandle file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    std::string content(64, '\0');
    const ssize_t read = file.IsOpen() ? ::read(Fd(file), content.data(), content.size()) : -1;
    content.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    return content;
}

bool Exists(const std::string& path)
{
    // lstat looks at the entry itself, so a link that leads nowhere still counts as existing.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

struct stat Lstat(const std::string& path)
{
    // On failure the test is marked as failed and the zeroed struct is returned, so callers go on
    // comparing zeros.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Empty also when there is no such folder.
std::vector<std::string> Names(const std::string& folder)
{
    // With an error code the iterator does not throw but equals the end, so the loop is skipped.
    // The names are sorted because a folder lists its entries in no fixed order.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// The Path line of an info file.
std::string RecordedPath(const std::string& infoFile)
{
    const std::string text = Content(infoFile);
    // The match includes the line break before "Path=", so the key counts only at the start of a
    // line, and never on the first one.
    const std::size_t begin = text.find("\nPath=");
    if (begin == std::string::npos)
        return {};
    // The 6 is the length of "\nPath=", and the search for the end starts at begin + 1 to pass the
    // line break that was matched. In "[Trash Info]\nPath=/a\n" begin is 12, the value starts at
    // 18 and the next break is at 20, so 20 - 12 - 6 = 2 characters, "/a". The value stays
    // percent-encoded as it was written.
    return text.substr(begin + 6, text.find('\n', begin + 1) - begin - 6);
}

// What the confirmation was asked.
struct Asked {
    // Stays 0 when the move gives up before asking, which the tests for NoTrash and Failed check.
    int calls = 0;
    std::string trashedName;
    std::string content;  // of the entry, read through the "files" folder it was given
};

// The returned function holds `asked` by reference, so the object must outlive each call of it.
// The content is read before the answer is given, which shows that the entry already lies in the
// trash when the question comes.
TrashConfirmation Answer(bool answer, Asked& asked)
{
    return [answer, &asked](int filesFolder, const std::string& trashedName) {
        ++asked.calls;
        asked.trashedName = trashedName;
        asked.content = ContentAt(filesFolder, trashedName);
        return answer;
    };
}

// Moves `name` out of the opened `folder`. The open handle says which entry is meant; the path
// built from the tree is passed along beside it. The handle stays open until MoveToTrash has
// returned.
TrashOutcome Trash(const TempTree& tree, const std::string& folder, const std::string& name, Asked& asked,
                   bool answer = true)
{
    const FileHandle opened = OpenFolder(tree.Path(folder));
    return MoveToTrash(Fd(opened), name, tree.Path(folder + "/" + name), Answer(answer, asked));
}

TEST(HomeTrashTest, IsMadeWhereTheDataHomeIsAndTakesTheFile)
{
    struct Case {
        const char* what;
        std::optional<std::string> dataHome;  // a leading '/' stands for the tree's root
        std::string trash;                    // where the trash must be, relative to the tree's root
    };
    // A relative XDG_DATA_HOME counts as unset, so the third case ends in the same place below
    // HOME as the second.
    const Case cases[] = {
        {"XDG_DATA_HOME", "/data", "data/Trash"},
        {"no XDG_DATA_HOME", std::nullopt, "home/.local/share/Trash"},
        {"a relative XDG_DATA_HOME", "relative", "home/.local/share/Trash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempTree tree({File("a/f", "text"), Folder("home")});
        const ScopedVariable home("HOME", tree.Path("home"));
        // "/data" becomes the tree's path of "data"; "relative" and nullopt go to the variable
        // unchanged.
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome && c.dataHome->starts_with('/')
                                                           ? tree.Path(c.dataHome->substr(1))
                                                           : c.dataHome);
        Asked asked;

        EXPECT_EQ(Trash(tree, "a", "f", asked), TrashOutcome::Moved);
        EXPECT_FALSE(Exists(tree.Path("a/f")));
        EXPECT_EQ(Content(tree.Path(c.trash + "/files/f")), "text");
        EXPECT_EQ(RecordedPath(tree.Path(c.trash + "/info/f.trashinfo")), tree.Path("a/f"));
        // The mask 07777 takes in the set-id and sticky bits too: the trash and both of its
        // folders must be exactly 0700, open to nobody but the user.
        for (const char* folder : {"", "/files", "/info"})
            EXPECT_EQ(Lstat(tree.Path(c.trash + folder)).st_mode & 07777, 0700u) << folder;
        EXPECT_EQ(asked.calls, 1);
        EXPECT_EQ(asked.trashedName, "f");
        EXPECT_EQ(asked.content, "text");
    }
}

TEST(HomeTrashTest, RecordsANameThatIsNoUtf8PercentEncoded)
{
    // 0xE4 would have to be followed by continuation bytes and 0xFF occurs nowhere in UTF-8, so
    // this name is not valid text. The entry and its info file keep the raw bytes in their names;
    // only the Path line is encoded.
    const std::string name = "a b\xE4\xFF";
    const TempTree tree({File("a/" + name, "latin1")});
    const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
    Asked asked;

    EXPECT_EQ(Trash(tree, "a", name, asked), TrashOutcome::Moved);
    EXPECT_EQ(Content(tree.Path("data/Trash/files/" + name)), "latin1");
    const std::string text = Content(tree.Path("data/Trash/info/" + name + ".trashinfo"));
    // The tree's root has letters, digits, '-' and '/' only.
    const std::regex expected("\\[Trash Info\\]\nPath=" + tree.Root() +
                              "a/a%20b%E4%FF\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(HomeTrashTest, TakesTheNextNumberFreeInBothFolders)
{
    // "f" is taken by an info file alone and "f.2" by an entry alone, so a search that looked in
    // just one of the folders would stop too early. The first name free in both is "f.3".
    const TempTree tree({File("a/f", "new"), File("data/Trash/info/f.trashinfo", "older info"),
                         File("data/Trash/files/f.2", "older file")});
    const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
    Asked asked;

    EXPECT_EQ(Trash(tree, "a", "f", asked), TrashOutcome::Moved);
    EXPECT_EQ(asked.trashedName, "f.3");
    EXPECT_EQ(Names(tree.Path("data/Trash/files")), (std::vector<std::string>{"f.2", "f.3"}));
    // In sorted order "f.3.trashinfo" comes first, since '3' is less than 't'.
    EXPECT_EQ(Names(tree.Path("data/Trash/info")),
              (std::vector<std::string>{"f.3.trashinfo", "f.trashinfo"}));
    EXPECT_EQ(Content(tree.Path("data/Trash/files/f.3")), "new");
    EXPECT_EQ(Content(tree.Path("data/Trash/files/f.2")), "older file");
    EXPECT_EQ(Content(tree.Path("data/Trash/info/f.trashinfo")), "older info");
    EXPECT_EQ(RecordedPath(tree.Path("data/Trash/info/f.3.trashinfo")), tree.Path("a/f"));
}

TEST(HomeTrashTest, AnEntryTheConfirmationRefusesGoesBackAsItWas)
{
    const TempTree tree({File("a/f", "keep me", 0640)});
    const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
    // Sets only the modification time, to a value with odd nanoseconds, so that a restored time
    // rounded to seconds would show; UTIME_OMIT leaves the access time alone.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'234'567'890, 123}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.Path("a/f").c_str(), times, 0), 0);
    const struct stat before = Lstat(tree.Path("a/f"));
    Asked asked;

    EXPECT_EQ(Trash(tree, "a", "f", asked, false), TrashOutcome::Refused);
    EXPECT_EQ(asked.content, "keep me");
    const struct stat after = Lstat(tree.Path("a/f"));
    // The same inode means that the entry itself was moved back; a copy made while the original
    // still existed would have another one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(Content(tree.Path("a/f")), "keep me");
    // A refusal must also take back the info file, or the trash would list an entry that it does
    // not hold.
    EXPECT_TRUE(Names(tree.Path("data/Trash/files")).empty());
    EXPECT_TRUE(Names(tree.Path("data/Trash/info")).empty());
}

TEST(HomeTrashTest, WithoutAUsableTrashOrEntryNothingChanges)
{
    struct Case {
        const char* what;
        std::vector<TreeEntry> entries;
        std::string name;
        TrashOutcome outcome;
    };
    // Link targets are relative to the folder that holds the link: "../theirs" from data and
    // "../../theirs" from data/Trash both lead to the tree's "theirs". In the last case a/b/f does
    // exist, so the failure comes from the slash in the name and not from a missing file.
    const Case cases[] = {
        {"the data home a file", {File("data", "")}, "f", TrashOutcome::NoTrash},
        {"the trash a link to another folder",
         {Folder("theirs"), Symlink("data/Trash", "../theirs")},
         "f",
         TrashOutcome::NoTrash},
        {"the trash's files a link",
         {Folder("theirs"), Symlink("data/Trash/files", "../../theirs")},
         "f",
         TrashOutcome::NoTrash},
        {"no such entry", {}, "gone", TrashOutcome::Failed},
        {"a path for a name", {File("a/b/f", "")}, "b/f", TrashOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/f", "text")});
        for (const TreeEntry& entry : c.entries)
            tree.Add(entry);
        const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
        Asked asked;

        EXPECT_EQ(Trash(tree, "a", c.name, asked), c.outcome);
        // None of these cases gets as far as the question, since nothing has been moved that could
        // be confirmed.
        EXPECT_EQ(asked.calls, 0);
        EXPECT_EQ(Content(tree.Path("a/f")), "text");
        // Nothing may be written through the planted links. Names() is also empty where a case has
        // no such folder, so the check holds for all cases.
        EXPECT_TRUE(Names(tree.Path("theirs")).empty());
        // For the entry that does not exist this shows that no info file stays behind, although
        // the trash itself was usable.
        EXPECT_TRUE(Names(tree.Path("data/Trash/info")).empty());
    }
}

TEST(HomeTrashTest, AFolderSwappedForALinkAfterItWasOpenedDoesNotRedirectTheMove)
{
    TempTree tree({File("a/f", "meant"), File("b/f", "other")});
    const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
    // The folder is opened before the swap, and the handle goes on naming the same folder after
    // its rename to "a-moved". The path "a/f" leads to b/f from then on, so a move that went by
    // the path would take "other".
    const FileHandle opened = OpenFolder(tree.Path("a"));
    std::filesystem::rename(tree.Path("a"), tree.Path("a-moved"));
    tree.Add(Symlink("a", "b"));
    Asked asked;

    EXPECT_EQ(MoveToTrash(Fd(opened), "f", tree.Path("a/f"), Answer(true, asked)), TrashOutcome::Moved);
    EXPECT_EQ(Content(tree.Path("data/Trash/files/f")), "meant");
    EXPECT_FALSE(Exists(tree.Path("a-moved/f")));
    EXPECT_EQ(Content(tree.Path("b/f")), "other");
}

// A volume's trash, with the tree's root standing in for the volume's top folder.
TrashOutcome TrashBelowTop(const TempTree& tree, const std::string& folder, int foldersBelowTop,
                           const std::string& recordedAs, Asked& asked)
{
    // `folder` is where the file really is, and `recordedAs` is the path claimed for it; the two
    // are separate so that a test can make them disagree. `foldersBelowTop` is the depth of
    // `folder` below the top, 0 for the top itself. The entry is always called "f".
    const FileHandle top = OpenFolder(tree.Root());
    const FileHandle opened = OpenFolder(tree.Path(folder));
    return MoveToVolumeTrash(Fd(opened), "f", tree.Path(recordedAs), Fd(top), foldersBelowTop,
                             Answer(true, asked));
}

// One state of a volume before the move, and the trash that must be chosen for it.
struct VolumeCase {
    const char* what;
    std::vector<TreeEntry> entries;
    std::vector<std::string> othersOwn;  // entries given to another user
    std::string trash;                   // the trash used, relative to the top; empty: none
};

// Builds each case in a tree of its own, moves sub/f and checks either that the expected trash
// took it or that nothing changed.
void ExpectVolumeTrashRules(const std::vector<VolumeCase>& cases)
{
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("sub/f", "text")});
        for (const TreeEntry& entry : c.entries)
            tree.Add(entry);
        // Runs after every entry has been made, and lchown changes a link itself rather than what
        // it leads to. A refused change ends the whole function, so the cases after it do not run.
        for (const std::string& path : c.othersOwn)
            ASSERT_EQ(::lchown(tree.Path(path).c_str(), kNobody, kNobody), 0) << path;
        Asked asked;

        const TrashOutcome outcome = TrashBelowTop(tree, "sub", 1, "sub/f", asked);
        if (c.trash.empty()) {
            EXPECT_EQ(outcome, TrashOutcome::NoTrash);
            EXPECT_EQ(Content(tree.Path("sub/f")), "text");
            EXPECT_EQ(asked.calls, 0);
        } else {
            EXPECT_EQ(outcome, TrashOutcome::Moved);
            EXPECT_EQ(Content(tree.Path(c.trash + "/files/f")), "text");
            // A volume's trash records the path relative to the top folder, so "sub/f" rather than
            // the full path that TrashBelowTop passes.
            EXPECT_EQ(RecordedPath(tree.Path(c.trash + "/info/f.trashinfo")), "sub/f");
            EXPECT_EQ(Lstat(tree.Path(c.trash)).st_mode & 0777, 0700u);
        }
        EXPECT_TRUE(Names(tree.Path("theirs")).empty());
    }
}

TEST(VolumeTrashTest, TakesOnlyATrashNobodyElseCanReach)
{
    const std::string own = ".Trash-" + kUid;
    // The order of choice shows in the results: a shared ".Trash" is used when it is a real folder
    // with the sticky bit and the user's folder in it is no link; otherwise the user's own
    // ".Trash-" folder is tried. If that one is a link, is open to others or has a link inside,
    // there is no further choice and the file stays.
    ExpectVolumeTrashRules({
        {"none yet", {}, {}, own},
        {"the user's own", {Folder(own, 0700)}, {}, own},
        {"the user's own a link", {Folder("theirs", 0700), Symlink(own, "theirs")}, {}, ""},
        {"the user's own open to all", {Folder(own, 0777)}, {}, ""},
        {"its files a link",
         {Folder("theirs", 0700), Folder(own, 0700), Symlink(own + "/files", "../theirs")},
         {},
         ""},
        {"a shared one without the sticky bit", {Folder(".Trash", 0777)}, {}, own},
        {"a shared one", {Folder(".Trash", 01777)}, {}, ".Trash/" + kUid},
        {"a shared one a link", {Folder("theirs", 01777), Symlink(".Trash", "theirs")}, {}, own},
        {"the user's folder in a shared one a link",
         {Folder(".Trash", 01777), Folder("theirs", 0700), Symlink(".Trash/" + kUid, "../theirs")},
         {},
         own},
    });
}

TEST(VolumeTrashTest, TakesNoTrashOfAnotherUser)
{
    // Giving a file to another owner takes root's rights, so the lchown in ExpectVolumeTrashRules
    // would fail for other users.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const std::string own = ".Trash-" + kUid;
    // A foreign owner rules out a folder even with mode 0700. In the shared trash that only leads
    // on to the user's own folder, while a foreign folder there or a foreign "info" inside it
    // leaves no trash at all.
    ExpectVolumeTrashRules({
        {"the user's own another's", {Folder(own, 0700)}, {own}, ""},
        {"its info another's", {Folder(own + "/info", 0700), Folder(own, 0700)}, {own + "/info"}, ""},
        {"the user's folder in a shared one another's",
         {Folder(".Trash/" + kUid, 0700), Folder(".Trash", 01777)},
         {".Trash/" + kUid},
         own},
    });
}

TEST(VolumeTrashTest, RecordsThePathBelowTheTopOnlyAlongItsRealFolders)
{
    struct Case {
        const char* what;
        std::string folder;
        int foldersBelowTop;
        std::string recordedAs;  // the path the caller gives, relative to the tree's root
        bool relative;
    };
    // The link and the '..' paths reach the very file that is moved, but not along its real
    // folders; the last path has the right depth and names but passes through other folders. In
    // all three the full path is recorded as it was given.
    const Case cases[] = {
        {"the top's own file", "", 0, "f", true},
        {"two folders down", "sub/deeper", 2, "sub/deeper/f", true},
        {"a link on the way", "sub/deeper", 2, "link/deeper/f", false},
        {"a '..' on the way", "sub/deeper", 2, "sub/../sub/deeper/f", false},
        {"other folders of the same names", "sub/deeper", 2, "other/deeper/f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempTree tree({File(c.folder.empty() ? "f" : c.folder + "/f", "text"), Folder("other/deeper"),
                             Symlink("link", "sub")});
        Asked asked;

        // The move succeeds in every case: a path that cannot be made relative changes only what
        // is recorded.
        ASSERT_EQ(TrashBelowTop(tree, c.folder, c.foldersBelowTop, c.recordedAs, asked), TrashOutcome::Moved);
        EXPECT_EQ(RecordedPath(tree.Path(".Trash-" + kUid + "/info/f.trashinfo")),
                  c.relative ? c.recordedAs : tree.Path(c.recordedAs));
    }
}

TEST(VolumeTrashTest, AFileOnAnotherVolumeGoesToThatVolumesTrash)
{
    TempTree tree({Folder("volume"), File("home-volume/f", "at home")});
    const ScopedVariable dataHome("XDG_DATA_HOME", tree.Path("data"));
    const std::string own = "volume/.Trash-" + kUid;
    // The body runs in a forked child, where a fresh tmpfs covers "volume" and so makes it a file
    // system of its own. The child inherits XDG_DATA_HOME as set above. What it puts on the tmpfs
    // is out of the parent's sight, so the checks have to be made inside.
    const bool ran = RunWithTmpfsAt(tree.Path("volume"), [&] {
        tree.Add(File("volume/sub/f", "on the volume"));
        tree.Add(Folder("volume/theirs", 0700));
        tree.Add(Symlink(own, "theirs"));
        Asked asked;
        const FileHandle sub = OpenFolder(tree.Path("volume/sub"));
        const auto trash = [&] {
            return MoveToTrash(Fd(sub), "f", tree.Path("volume/sub/f"), Answer(true, asked));
        };

        // The home trash is usable at this point, but it is on another file system and must not
        // serve as a way out when the volume's trash is refused.
        EXPECT_EQ(trash(), TrashOutcome::NoTrash) << "planted as a link";
        EXPECT_EQ(Content(tree.Path("volume/sub/f")), "on the volume");
        EXPECT_TRUE(Names(tree.Path("volume/theirs")).empty());

        // Removes the link itself and not the folder it leads to, so that a real trash can be made
        // under the name.
        std::filesystem::remove(tree.Path(own));
        EXPECT_EQ(trash(), TrashOutcome::Moved);
        EXPECT_EQ(Content(tree.Path(own + "/files/f")), "on the volume");
        EXPECT_EQ(RecordedPath(tree.Path(own + "/info/f.trashinfo")), "sub/f");
        EXPECT_TRUE(Names(tree.Path("data/Trash/files")).empty());

        // A trash on another volume than the entry's cannot take it.
        const FileHandle top = OpenFolder(tree.Path("volume"));
        // The volume's trash has just taken a file, so the refusal below can only come from the
        // entry being on another file system, which a rename cannot cross.
        const FileHandle home = OpenFolder(tree.Path("home-volume"));
        EXPECT_EQ(
            MoveToVolumeTrash(Fd(home), "f", tree.Path("home-volume/f"), Fd(top), 0, Answer(true, asked)),
            TrashOutcome::NoTrash);
        EXPECT_EQ(Content(tree.Path("home-volume/f")), "at home");
        // Only the first move's info file is there: the refused one left none.
        EXPECT_EQ(Names(tree.Path(own + "/info")), std::vector<std::string>{"f.trashinfo"});
    });
    // GTEST_SKIP returns from the function it stands in, so it has to be here in the test's own
    // body.
    if (!ran)
        GTEST_SKIP() << "this system refuses a private mount namespace with a tmpfs";
}

}  // namespace
}  // namespace zwirnel::platform::posix
