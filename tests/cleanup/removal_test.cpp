// The rule that keeps a verified copy of every set when files are removed.
#include "cleanup/removal.h"

#include "cleanup_fixture.h"
#include "support/disk_entry.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace zwirnel::test {
namespace {

using cleanup::EntryOutcome;
using cleanup::EntrySource;
using cleanup::ListedFiles;
using cleanup::Removal;

using RemovalTest = CleanupTest;

// Each case puts "a" and "b" in one set, changes "b" or the command, and asks whether "a" may
// still go. One case allows it; the others take away "b" as a kept copy in a different way each.
TEST_F(RemovalTest, AnEntryGoesOnlyWhileAnotherVerifiedFileOfItsSetStays)
{
    struct Case {
        const char* what;
        std::function<void(TempTree& files)> change;
        // Decides whether the set is recorded before or after the change. Recorded before, the
        // entry for "b" describes a file that is no longer there in that form. The hard link case
        // records afterwards, so that its entries match the disk and the shared file is the sole
        // ground for refusing.
        bool scannedAfterTheChange;
        // Hands "b" to the removal together with "a", so no entry of the set is left outside the
        // command to count as the kept copy.
        bool keptTooInTheCommand;
        bool kept;
    };
    const auto setTime = [](TempTree& files, const char* path) {
        const std::filesystem::path file = files.Path(path);
        // The content stays "hello" and the time moves back by 24 hours, so equal bytes alone are
        // not enough for "b" to count as verified.
        std::filesystem::last_write_time(file,
                                         std::filesystem::last_write_time(file) - std::chrono::hours(24));
    };
    const Case cases[] = {
        {"kept copy present", [](TempTree&) {}, false, false, true},
        {"kept copy vanished", [](TempTree& files) { std::filesystem::remove(files.Path("b")); }, false,
         false, false},
        {"kept copy replaced",
         [](TempTree& files) {
             // Path, size and bytes are the same as before; what differs is the file itself. "new"
             // is created while "b" still exists, so the two cannot share an inode number.
             files.Add(test::File("new", "hello"));
             std::filesystem::rename(files.Path("new"), files.Path("b"));
         },
         false, false, false},
        {"kept copy touched", [&](TempTree& files) { setTime(files, "b"); }, false, false, false},
        {"kept copy a second name of the removed file",
         [](TempTree& files) {
             // The name has to be free before the link can take it. Afterwards "a" and "b" are two
             // names of one file, and "b" is no copy that could outlive a loss of the data.
             std::filesystem::remove(files.Path("b"));
             files.Add(test::HardLink("b", "a"));
         },
         true, false, false},
        {"every entry in the command", [](TempTree&) {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree files({test::File("a", "hello"), test::File("b", "hello")});
        // The tree belongs to the fixture and outlives the pass, so it would otherwise still hold
        // the set of the previous case.
        tree.Clear();
        if (c.scannedAfterTheChange)
            c.change(files);
        const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
        if (!c.scannedAfterTheChange)
            c.change(files);
        Removal removal(scanned, c.keptTooInTheCommand ? std::vector{set[0], set[1]} : std::vector{set[0]},
                        protectedFolders);
        EXPECT_EQ(removal.MayRemove(*set[0]), c.kept);
        // The count has to agree with the single answer: no set is reported when "a" may go, and
        // exactly one when it may not.
        EXPECT_EQ(removal.SetsWithoutKeptCopy().size(), c.kept ? 0u : 1u);
    }
}

TEST_F(RemovalTest, OnlySetsThatCouldLoseAFileAreCounted)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "other"),
                    test::File("d", "other")});
    const std::vector<TreeNode*> first = AddSet(files, {"a", "b"});
    const std::vector<TreeNode*> second = AddSet(files, {"c", "d"});
    // Removed after the set was recorded, "b" was the copy meant to stay, so taking "a" would lose
    // the last "hello".
    std::filesystem::remove(files.Path("b"));
    std::filesystem::remove(files.Path("c"));  // the one to remove is gone itself: nothing to lose
    Removal removal(scanned, {first[0], second[0]}, protectedFolders);
    // Sets are named by their header node, the parent of the entries, and not by the entry to
    // remove.
    EXPECT_EQ(removal.SetsWithoutKeptCopy(), std::vector<const TreeNode*>{first[0]->Parent()});
}

TEST_F(RemovalTest, TheAnswersYesAndNo)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "hello"),
                    test::File("x", "other"), test::File("y", "other")});
    const std::vector<TreeNode*> all = AddSet(files, {"a", "b", "c"});
    const std::vector<TreeNode*> pair = AddSet(files, {"x", "y"});
    // The entry stays in the tree and in the first command below; just its file is gone. That
    // makes "b" the first entry that can be kept.
    std::filesystem::remove(files.Path("a"));  // the first one no longer verifies

    {
        SCOPED_TRACE("No: the first verified entry of each such set stays");
        // The command holds both sets whole, so neither has a copy outside it and both are
        // reported.
        Removal removal(scanned, {all[0], all[1], all[2], pair[0], pair[1]}, protectedFolders);
        const auto sets = removal.SetsWithoutKeptCopy();
        ASSERT_EQ(sets.size(), 2u);
        // The result is the entries taken out of the command: all[1], because the file of all[0]
        // is gone, and pair[0], the first of its set.
        EXPECT_EQ(removal.KeepOneCopy(sets), (std::vector{all[1], pair[0]}));
        // Five entries minus the two kept ones leaves three. The vanished all[0] is not dropped
        // from the command.
        EXPECT_EQ(removal.Entries(), (std::vector{all[0], all[2], pair[1]}));
        EXPECT_TRUE(removal.MayRemove(*all[2]));
        EXPECT_TRUE(removal.MayRemove(*pair[1]));
        // Asked again after the choice, the same object finds a kept copy for both sets, so the
        // answer follows the changed command.
        EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
    }
    {
        SCOPED_TRACE("Yes: they may lose every file");
        // all[0] is outside this command, but its file is gone and it cannot serve as the kept
        // copy. Both sets are therefore still short of one.
        Removal removal(scanned, {all[1], all[2], pair[0], pair[1]}, protectedFolders);
        removal.AllowLastCopies(removal.SetsWithoutKeptCopy());
        for (const TreeNode* entry : removal.Entries())
            EXPECT_TRUE(removal.MayRemove(*entry));
    }
}

TEST_F(RemovalTest, TheAccessDeniedListIsNotTheRulesConcern)
{
    TempTree files({test::File("locked", "secret")});
    // A denied entry sits under a header of its own kind and has no sibling. Judged like a set of
    // copies, it would be refused for want of a kept file.
    TreeNode* header = tree.AddChild(nullptr);
    header->Dummy = nkDeniedGroup;
    TreeNode* entry = tree.AddChild(header);
    entry->Dummy = nkDenied;
    // The size 6 is the length of "secret", so the entry agrees with the file on disk.
    tree.SetFile(*entry, "locked", files.Root(), 6);
    Removal removal(scanned, {entry}, protectedFolders);
    EXPECT_TRUE(removal.SetsWithoutKeptCopy().empty());
    EXPECT_TRUE(removal.MayRemove(*entry));
}

// The kept copy is looked at again once the file has left its name: moving a file aside can
// take its copy with it (another view of the same data), and then the file is put back.
TEST_F(RemovalTest, AKeptCopyThatGoesWithTheMoveStopsTheRemoval)
{
    struct Case {
        const char* what;
        bool toTrash;
        bool copyGoesWithTheMove;
        // When false, there is no trash folder to move to. The removal then has to fail and must
        // not fall back to deleting.
        bool trashThere;
        EntryOutcome outcome;
    };
    const Case cases[] = {
        {"deleted", false, false, true, EntryOutcome::Done},
        {"moved to the trash", true, false, true, EntryOutcome::Done},
        {"deleted, the copy went with the move", false, true, true, EntryOutcome::Failed},
        {"moved to the trash, the copy went with the move", true, true, true, EntryOutcome::Failed},
        {"no trash on the volume", true, false, false, EntryOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::Folder("trash")});
        tree.Clear();
        const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
        // Makes the copy vanish in the middle of the removal, when the check before it has already
        // passed. It refers to this pass's case and files, so it is assigned anew each time.
        steps.beforeConfirm = [&] {
            if (c.copyGoesWithTheMove)
                std::filesystem::remove(files.Path("b"));
        };
        steps.trashFolder = c.trashThere ? std::optional(files.Path("trash/")) : std::nullopt;
        Removal removal(ListedFiles(steps, EntrySource::Scan), {set[0]}, protectedFolders);

        EXPECT_EQ(removal.Remove(*set[0], c.toTrash), c.outcome);
        const bool removed = c.outcome == EntryOutcome::Done;
        // A failed removal must leave "a" under its old name, whether it was never moved or was
        // put back.
        EXPECT_EQ(test::Exists(files.Path("a")), !removed);
        EXPECT_EQ(test::Exists(files.Path("trash/a")), removed && c.toTrash);
    }
}

TEST_F(RemovalTest, AFilePutBackIsRecordedAsItIsNow)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
    platform::FileIdentity now = set[0]->identity;
    // One nanosecond is enough to tell the new record from the old one; moving a file aside and
    // back can renew its change time.
    now.times.changedNs += 1;
    // The step answers with a refusal and also hands over the identity the file has now, which the
    // removal has to pass on to the entry.
    steps.answer = platform::ChangeResult(platform::ChangeOutcome::Refused, now);
    Removal removal(ListedFiles(steps, EntrySource::Scan), {set[0]}, protectedFolders);
    EXPECT_EQ(removal.Remove(*set[0], false), EntryOutcome::Failed);
    // Without this update the entry would go on describing the file as it was before the failed
    // attempt.
    EXPECT_EQ(set[0]->identity.times.changedNs, now.times.changedNs);
}

// A result file read from disk only claims which files are copies of one another: anyone can
// pair a file with an unrelated one of its size. Its entries go only in favour of a copy of
// their bytes, and only by paths through no link.
TEST_F(RemovalTest, AResultFilesEntryGoesOnlyInFavourOfACopyOfItsBytes)
{
    struct Case {
        const char* what;
        EntrySource source;
        // "hello" and "world" are both five bytes long, so the size cannot tell them apart and the
        // bytes have to be compared.
        const char* keptContent;
        EntryOutcome outcome;
    };
    const Case cases[] = {
        {"from a file, a copy", EntrySource::ResultFile, "hello", EntryOutcome::Done},
        {"from a file, another file of its size", EntrySource::ResultFile, "world",
         EntryOutcome::ContentDiffers},
        {"from a scan", EntrySource::Scan, "hello", EntryOutcome::Done},
    };
    for (const Case& c : cases) {
        for (const bool toTrash : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (toTrash ? ", to the trash" : ", deleted"));
            TempTree files({test::File("a", "hello"), test::File("b", c.keptContent), test::Folder("trash")});
            tree.Clear();
            const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
            steps.trashFolder = files.Path("trash/");
            // The list is kept by the fixture across passes. Files handed over in a result file
            // pass would fail the check below in a scan pass, which expects the opposite flag.
            steps.handed.clear();
            Removal removal(ListedFiles(steps, c.source), {set[0]}, protectedFolders);

            EXPECT_EQ(removal.Remove(*set[0], toTrash), c.outcome);
            EXPECT_EQ(test::Exists(files.Path("a")), c.outcome != EntryOutcome::Done);
            EXPECT_TRUE(test::Exists(files.Path("b")));
            // Paths from a result file have to be handed on with the demand that no link is
            // followed, and those from a scan without it.
            for (const platform::RecordedFile& handed : steps.handed)
                EXPECT_EQ(handed.withoutLinks, c.source == EntrySource::ResultFile) << handed.path;
        }
    }
}

}  // namespace
}  // namespace zwirnel::test
