/*
 * Tests the removal of folders that belong to a set of identical ones, their replacement by hard
 * links and, outside Windows, their move to the trash as one item. A test creates real files,
 * records them in the result tree as folder sets and file sets, and only then changes the disk
 * where record and disk are to differ. That order matters, because identities and times are read
 * from the disk while recording. The outcome is then checked in three places: the returned kind,
 * the files on disk and the entries reported as gone.
 */
#include "cleanup/folder_links.h"
#include "cleanup/folder_removal.h"
#include "cleanup_fixture.h"
#include "scan/folder_sets.h"
#include "support/disk_entry.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace zwirnel::test {
namespace {

using cleanup::FolderOutcomeKind;

// A set of identical folders over a temporary tree, with the file sets inside it, recorded
// as a scan records them.
class FolderRemovalTest : public CleanupTest {
protected:
    // The folders at `folders` (relative to the root) as one set, each holding `files` at the
    // same relative paths; a file set for each of those paths. Returns the folder entries.
    std::vector<TreeNode*> AddFolderSet(const TempTree& disk, std::initializer_list<const char*> folders,
                                        std::initializer_list<const char*> files)
    {
        // One folder set comes first, then one file set for each path, all at the top level of the
        // tree. Folders {a, b} with files {x, sub/y} give a set of two folders and two sets of two
        // files; an empty file list gives the folder set alone.
        TreeNode* header = tree.AddChild(nullptr);
        header->Dummy = nkFolderGroup;
        std::vector<TreeNode*> entries;
        for (const char* folder : folders) {
            const std::string path = disk.Path(folder);
            const platform::PathParts parts = platform::SplitPath(path);
            TreeNode* entry = tree.AddChild(header);
            entry->Dummy = nkFolder;
            tree.SetFile(*entry, parts.name, parts.folder, 0);
            // The folder must exist by now, since its identity is read from the disk. A failed
            // read marks the test as failed but lets it run on.
            EXPECT_TRUE(platform.DirectoryIdentity(path, entry->identity));
            entries.push_back(entry);
        }
        for (const char* file : files) {
            TreeNode* set = tree.AddChild(nullptr);
            set->Dummy = nkDupGroup;
            for (const char* folder : folders)
                AddEntry(*set, disk.Path(std::string(folder) + "/" + file));
        }
        return entries;
    }

    // Two copies a and b of a folder with a file and one in a subfolder, and a third, c.
    std::vector<TreeEntry> ThreeCopies() const
    {
        std::vector<TreeEntry> entries;
        // All three are on disk, but a folder takes part only where the test records it too: with
        // {"a", "b"} recorded, c is no copy that could be kept.
        for (const char* folder : {"a", "b", "c"}) {
            entries.push_back(File(std::string(folder) + "/x", "one"));
            entries.push_back(File(std::string(folder) + "/sub/y", "two"));
        }
        return entries;
    }
};

TEST_F(FolderRemovalTest, AFolderGoesFileByFileWhileAnotherOfItsSetIsWhole)
{
    const TempTree disk(ThreeCopies());
    const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b"}, {"x", "sub/y"});
    cleanup::FolderRemoval removal(scanned, tree, {folders[0]}, protectedFolders);
    EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
    const cleanup::FolderOutcome outcome = removal.Remove(*folders[0], false);
    EXPECT_EQ(outcome.kind, FolderOutcomeKind::Removed);
    EXPECT_TRUE(outcome.stayed.empty());
    EXPECT_FALSE(Exists(disk.Path("a")));
    EXPECT_TRUE(Exists(disk.Path("b/x")) && Exists(disk.Path("b/sub/y")));
    // The two files, the folder, and its set left with one folder.
    const std::vector<TreeNode*> gone = removal.GoneNodes();
    // The file sets also shrink to one entry each, but their headers are not in this list; the
    // folder set's header is.
    ASSERT_EQ(gone.size(), 4u);
    EXPECT_EQ(gone[2], folders[0]);
    EXPECT_EQ(gone[3], folders[0]->Parent());
    // y in a/sub comes before x in a, although the set of x was recorded first.
    EXPECT_EQ(std::string(std::string_view(gone[0]->data.Dir)), disk.Path("a/sub/"));
    EXPECT_EQ(std::string(std::string_view(gone[1]->data.Dir)), disk.Path("a/"));
}

TEST_F(FolderRemovalTest, WhatTheScanDidNotSeeStaysWithItsFolders)
{
    for (const bool toTrash : {false, true}) {
        SCOPED_TRACE(toTrash ? "to the trash" : "deleted");
        TempTree disk(ThreeCopies());
        disk.Add(Folder("trash"));
        // The stepping platform puts trashed files into this folder, which is why this test needs
        // its own ListedFiles over it instead of the fixture's.
        steps.trashFolder = disk.Path("trash/");
        ResultTree fresh;
        // Swapping with an empty tree drops the entries of the round before, whose files lay in
        // another temporary tree.
        tree.Swap(fresh);
        const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b", "c"}, {"x", "sub/y"});
        // Added after recording, so no entry knows it. In the folder to be removed this does not
        // stop the removal: the recorded files go, and the new one stays with a/sub and a.
        disk.Add(File("a/sub/new", "added since"));
        cleanup::ListedFiles onSteps{steps, cleanup::EntrySource::Scan};
        cleanup::FolderRemoval removal(onSteps, tree, {folders[0]}, protectedFolders);
        const cleanup::FolderOutcome outcome = removal.Remove(*folders[0], toTrash);
        EXPECT_EQ(outcome.kind, FolderOutcomeKind::NotFullyRemoved);
        EXPECT_EQ(outcome.stayed, std::vector<std::string>{disk.Path("a/sub/new")});
        EXPECT_TRUE(Exists(disk.Path("a/sub/new")));
        EXPECT_FALSE(Exists(disk.Path("a/x")) || Exists(disk.Path("a/sub/y")));
        // The file lies directly in the trash folder, not under a/, because here the files are
        // moved one by one.
        EXPECT_EQ(Exists(disk.Path("trash/x")), toTrash);
        // The files' entries go and so does the folder's, which is no copy any more; its set
        // keeps two.
        const std::vector<TreeNode*> gone = removal.GoneNodes();
        ASSERT_EQ(gone.size(), 3u);
        EXPECT_EQ(gone[2], folders[0]);
    }
}

TEST_F(FolderRemovalTest, AFolderAboveARemovedOneLeavesItsSetToo)
{
    const TempTree disk(ThreeCopies());
    // Only x is named here. The set of y is recorded separately below, since it needs the copy in
    // c as well, which the outer set does not have.
    const std::vector<TreeNode*> outer = AddFolderSet(disk, {"a", "b"}, {"x"});
    const std::vector<TreeNode*> inner = AddFolderSet(disk, {"a/sub", "b/sub", "c/sub"}, {});
    const std::vector<TreeNode*> files = AddSet(disk, {"a/sub/y", "b/sub/y", "c/sub/y"});
    cleanup::FolderRemoval removal(scanned, tree, {inner[0]}, protectedFolders);
    // Removing a/sub takes y away from a too, so a must leave the outer set although it was never
    // picked for removal.
    EXPECT_EQ(removal.Remove(*inner[0], false).kind, FolderOutcomeKind::Removed);
    EXPECT_FALSE(Exists(disk.Path("a/sub")));
    EXPECT_TRUE(Exists(disk.Path("a/x")));
    // a is no copy of b any more: the set of the two goes; the inner set keeps two.
    EXPECT_EQ(removal.GoneNodes(),
              (std::vector<TreeNode*>{files[0], outer[0], inner[0], outer[0]->Parent()}));
}

TEST_F(FolderRemovalTest, NothingGoesUnlessItsFilesAndAnotherFolderAreAsTheScanSawThem)
{
    struct Case {
        const char* what;
        std::function<void(TempTree&)> change;
        FolderOutcomeKind outcome;
    };
    // A change in a, the folder to go, gives FilesChanged; a change in b, the only other recorded
    // folder, gives NoKeptFolder. A new modification time is enough, even with the same content.
    // An added file counts against the kept folder, unlike in the folder being removed.
    const std::vector<Case> cases = {
        {"a file of the folder changed", [](TempTree& d) { SetModifiedTime(d.Path("a/sub/y"), 1000); },
         FolderOutcomeKind::FilesChanged},
        {"a file of the folder gone", [](TempTree& d) { std::filesystem::remove(d.Path("a/x")); },
         FolderOutcomeKind::FilesChanged},
        {"a file of the kept folder changed", [](TempTree& d) { SetModifiedTime(d.Path("b/x"), 1000); },
         FolderOutcomeKind::NoKeptFolder},
        {"a file added to the kept folder", [](TempTree& d) { d.Add(File("b/sub/new", "")); },
         FolderOutcomeKind::NoKeptFolder},
        {"a file of the kept folder gone", [](TempTree& d) { std::filesystem::remove(d.Path("b/sub/y")); },
         FolderOutcomeKind::NoKeptFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree disk(ThreeCopies());
        ResultTree fresh;
        tree.Swap(fresh);
        const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b"}, {"x", "sub/y"});
        c.change(disk);
        cleanup::FolderRemoval removal(scanned, tree, {folders[0]}, protectedFolders);
        // One removal object serves both ways: the first refusal must change nothing, or the
        // second would not give the same answer.
        for (const bool toTrash : {false, true})
            EXPECT_EQ(removal.Remove(*folders[0], toTrash).kind, c.outcome);
        EXPECT_TRUE(removal.GoneNodes().empty());
        EXPECT_TRUE(Exists(disk.Path("a/sub")));
        EXPECT_TRUE(Exists(disk.Path("b/sub")));
    }
}

TEST_F(FolderRemovalTest, TheSameFolderOrItsHardLinksAreNoCopy)
{
    TempTree disk({File("a/x", "one"), File("a/sub/y", "two")});
#ifndef _WIN32
    disk.Add(Symlink("same", "a"));
    {
        // Only a is picked, yet its set counts as one without a kept copy: "same" is a second path
        // to the same folder, so nothing would remain behind it.
        const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "same"}, {});
        cleanup::FolderRemoval removal(scanned, tree, {folders[0]}, protectedFolders);
        EXPECT_EQ(removal.SetsWithoutKeptCopy().size(), 1u);
        EXPECT_EQ(removal.Remove(*folders[0], false).kind, FolderOutcomeKind::NoKeptFolder);
    }
#endif
    // This time the folders are two distinct ones, and only their files are the same, each under
    // two names. Such a folder is no copy to rely on either.
    disk.Add(HardLink("linked/x", "a/x"));
    disk.Add(HardLink("linked/sub/y", "a/sub/y"));
    ResultTree fresh;
    // Without this, a would still be in the set recorded with the symbolic link.
    tree.Swap(fresh);
    const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "linked"}, {"x", "sub/y"});
    cleanup::FolderRemoval removal(scanned, tree, {folders[0]}, protectedFolders);
    EXPECT_EQ(removal.Remove(*folders[0], false).kind, FolderOutcomeKind::NoKeptFolder);
    EXPECT_TRUE(Exists(disk.Path("a/x")));
}

TEST_F(FolderRemovalTest, ASetLosesItsLastFolderOnlyByTheUsersAnswer)
{
    for (const bool allow : {false, true}) {
        SCOPED_TRACE(allow ? "allowed" : "one kept");
        const TempTree disk(ThreeCopies());
        ResultTree fresh;
        tree.Swap(fresh);
        const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b"}, {"x", "sub/y"});
        cleanup::FolderRemoval removal(scanned, tree, {folders[0], folders[1]}, protectedFolders);
        const std::vector<const TreeNode*> sets = removal.SetsWithoutKeptCopy();
        ASSERT_EQ(sets, std::vector<const TreeNode*>{folders[0]->Parent()});
        // Until the question about the last copy is answered, neither folder may go, so the first
        // attempt is refused.
        EXPECT_EQ(removal.Remove(*folders[0], false).kind, FolderOutcomeKind::NoKeptFolder);
        if (allow)
            removal.AllowLastCopies(sets);
        else
            EXPECT_EQ(removal.KeepOneCopy(sets), std::vector<TreeNode*>{folders[0]});
        // Entries() holds both folders when the last copy is allowed, and only b when a is kept.
        // That gives the counts below: four files, two folders and the set make 7; two files, one
        // folder and the set, left with a single folder, make 4.
        for (TreeNode* folder : removal.Entries())
            EXPECT_EQ(removal.Remove(*folder, false).kind, FolderOutcomeKind::Removed);
        EXPECT_EQ(Exists(disk.Path("a")), !allow);
        EXPECT_FALSE(Exists(disk.Path("b")));
        // The files' entries, the folders' and the set's.
        EXPECT_EQ(removal.GoneNodes().size(), allow ? 7u : 4u);
    }
}

TEST_F(FolderRemovalTest, AFolderInOrAboveAProtectedFolderStaysAndCanBeTheKeptOne)
{
    // The empty path is the root of the tree, so it protects both folders; the other two protect a
    // alone, once directly and once through its subfolder.
    for (const char* protectedPath : {"a", "a/sub", ""}) {
        SCOPED_TRACE(protectedPath);
        const TempTree disk(ThreeCopies());
        ResultTree fresh;
        tree.Swap(fresh);
        const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b"}, {"x", "sub/y"});
        // The list belongs to the fixture and would otherwise still hold the folders of earlier
        // rounds.
        protectedFolders.Clear();
        protectedFolders.Add(disk.Path(protectedPath));
        cleanup::FolderRemoval removal(scanned, tree, {folders[0], folders[1]}, protectedFolders);
        EXPECT_EQ(removal.Remove(*folders[0], false).kind, FolderOutcomeKind::Protected);
        // The first character is zero only for the empty path. In the other rounds b may go
        // although a was picked as well, because the protected a stays as the kept copy.
        EXPECT_EQ(removal.Remove(*folders[1], false).kind,
                  *protectedPath ? FolderOutcomeKind::Removed : FolderOutcomeKind::Protected);
        EXPECT_TRUE(Exists(disk.Path("a/sub/y")));
    }
}

TEST_F(FolderRemovalTest, EachFileIsLinkedToItsCounterpartInTheKeptFolder)
{
    TempTree disk(ThreeCopies());
    disk.Add(File("a/sub/z", "three"));
    const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b", "c"}, {"x", "sub/y"});
    // z, listed in a alone: its set's other entry lies outside the folders.
    disk.Add(File("z", "three"));
    TreeNode* lone = tree.AddChild(nullptr);
    lone->Dummy = nkDupGroup;
    AddEntry(*lone, disk.Path("a/sub/z"));
    AddEntry(*lone, disk.Path("z"));
    // Both a and b are to be replaced, which leaves c as the only folder to link to.
    const auto replaced = [&](const TreeNode& folder) {
        return &folder == folders[0] || &folder == folders[1];
    };
    const cleanup::FolderLinks links =
        cleanup::ReplaceFolderWithHardLinks(scanned, tree, *folders[0], replaced, protectedFolders);
    EXPECT_EQ(links.kept, folders[2]);
    ASSERT_EQ(links.files.size(), 3u);
    EXPECT_EQ(links.files[0].outcome, cleanup::EntryOutcome::Done);    // sub/y
    EXPECT_EQ(links.files[1].outcome, cleanup::EntryOutcome::Failed);  // sub/z, without a counterpart
    EXPECT_EQ(links.files[2].outcome, cleanup::EntryOutcome::Done);    // x
    // a/x now shares its inode with c/x, while b/x still has its own: a call replaces the files of
    // the one folder it is given, not of every folder the predicate names.
    EXPECT_EQ(FactsOf(disk.Path("a/x")).identity.inode, FactsOf(disk.Path("c/x")).identity.inode);
    EXPECT_NE(FactsOf(disk.Path("a/x")).identity.inode, FactsOf(disk.Path("b/x")).identity.inode);

    // Protecting a subfolder is enough to keep all of b from being replaced; no kept folder is
    // even chosen.
    protectedFolders.Add(disk.Path("b/sub"));
    EXPECT_EQ(
        cleanup::ReplaceFolderWithHardLinks(scanned, tree, *folders[1], replaced, protectedFolders).kept,
        nullptr);
}

#ifndef _WIN32
TEST_F(FolderRemovalTest, NoLinkIsFollowedInOrToTheFolder)
{
    TempTree disk(ThreeCopies());
    const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b", "c"}, {"x", "sub/y"});
    // Leads from a/sub to the kept folder c. The link itself is reported as having stayed, and
    // nothing behind it is touched.
    disk.Add(Symlink("a/sub/link", "../../c"));
    cleanup::FolderRemoval removal(scanned, tree, {folders[0], folders[1]}, protectedFolders);
    const cleanup::FolderOutcome outcome = removal.Remove(*folders[0], false);
    EXPECT_EQ(outcome.kind, FolderOutcomeKind::NotFullyRemoved);
    EXPECT_EQ(outcome.stayed, std::vector<std::string>{disk.Path("a/sub/link")});

    // b swapped for a link to c after the scan.
    std::filesystem::rename(disk.Path("b"), disk.Path("b-moved"));
    // The path b now leads into c, the folder that must survive. Following it would delete the
    // kept files, so the removal has to notice that this is not the folder recorded as b.
    disk.Add(Symlink("b", "c"));
    const cleanup::FolderOutcome swapped = removal.Remove(*folders[1], false);
    EXPECT_EQ(swapped.kind, FolderOutcomeKind::Failed);
    EXPECT_EQ(swapped.reason, platform::ChangeOutcome::NotRecorded);
    EXPECT_TRUE(Exists(disk.Path("c/x")) && Exists(disk.Path("c/sub/y")));
}

// The trash of the machine's platform, in a home of the test's own.
class FolderTrashTest : public FolderRemovalTest {
protected:
    // Points the home trash at a folder of the test. The old value is copied into a string first,
    // because setenv may invalidate what getenv returned; no value and an empty one stay distinct.
    void SetUp() override
    {
        const char* saved = std::getenv("XDG_DATA_HOME");
        savedHome_ = saved ? std::optional<std::string>(saved) : std::nullopt;
        home_.Add(Folder("home"));
        ::setenv("XDG_DATA_HOME", home_.Path("home").c_str(), 1);
    }
    void TearDown() override
    {
        // The variable holds for the whole process, so tests that run later would otherwise use a
        // trash folder that is already gone.
        if (savedHome_)
            ::setenv("XDG_DATA_HOME", savedHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    std::string Trashed(const std::string& relative) const
    {
        // In the trash layout of the freedesktop.org standard, files/ holds the items and info/ a
        // .trashinfo for each.
        return home_.Path("home/Trash/files/" + relative);
    }

    TempTree home_;

private:
    std::optional<std::string> savedHome_;
};

// A step of the test's right before the folder moves: the moment between the checks and the move.
class BeforeFolderMove : public ForwardingPlatform {
public:
    using ForwardingPlatform::ForwardingPlatform;
    platform::ChangeResult MoveFolderToTrash(const platform::RecordedFolder& folder,
                                             const platform::ConfirmFolderChange& confirm) override
    {
        step();
        return ForwardingPlatform::MoveFolderToTrash(folder, confirm);
    }
    // Does nothing until a test sets it, so the first move goes straight through to the platform.
    std::function<void()> step = [] {};
};

TEST_F(FolderTrashTest, AWholeFolderGoesAsOneItemAndComesBackWhereAFileCameInOnTheWay)
{
    TempTree disk(ThreeCopies());
    const std::vector<TreeNode*> folders = AddFolderSet(disk, {"a", "b", "c"}, {"x", "sub/y"});
    BeforeFolderMove interposed(platform);
    cleanup::ListedFiles onInterposed{interposed, cleanup::EntrySource::Scan};
    cleanup::FolderRemoval removal(onInterposed, tree, {folders[0], folders[1]}, protectedFolders);

    EXPECT_EQ(removal.Remove(*folders[0], true).kind, FolderOutcomeKind::Removed);
    EXPECT_FALSE(Exists(disk.Path("a")));
    // y is still below a/sub in the trash: the folder went as one item, not file by file.
    EXPECT_TRUE(Exists(Trashed("a/sub/y")));
    EXPECT_TRUE(Exists(home_.Path("home/Trash/info/a.trashinfo")));

    // The file appears after the checks have passed, so only a second look around the move can
    // find it. The folder must be back in its place, with neither an item nor an info file left in
    // the trash.
    interposed.step = [&] { disk.Add(File("b/sub/new", "saved just now")); };
    EXPECT_EQ(removal.Remove(*folders[1], true).kind, FolderOutcomeKind::FilesChanged);
    EXPECT_TRUE(Exists(disk.Path("b/sub/new")) && Exists(disk.Path("b/x")));
    EXPECT_FALSE(Exists(Trashed("b")));
    EXPECT_FALSE(Exists(home_.Path("home/Trash/info/b.trashinfo")));

    // The kept folder changed in that moment: the folder comes back as well.
    std::filesystem::remove(disk.Path("b/sub/new"));
    // b is as recorded again, and since a is gone, c is the only folder left to rely on. Changing
    // c/x at this moment therefore leaves no kept copy.
    interposed.step = [&] { SetModifiedTime(disk.Path("c/x"), 1000); };
    EXPECT_EQ(removal.Remove(*folders[1], true).kind, FolderOutcomeKind::NoKeptFolder);
    const std::vector<TreeNode*> gone = removal.GoneNodes();
    // The folder that went is reported exactly once, and the one that came back twice not at all,
    // so its entry stays in the results.
    EXPECT_EQ(std::ranges::count(gone, folders[0]), 1);
    EXPECT_EQ(std::ranges::count(gone, folders[1]), 0);
}
#endif

}  // namespace
}  // namespace zwirnel::test
