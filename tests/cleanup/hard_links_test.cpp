// Replacing ticked entries by hard links to the kept copy of their set.
#include "cleanup/hard_links.h"

#include "cleanup_fixture.h"

#include <filesystem>
#include <unordered_set>

namespace zwirnel::test {
namespace {

using cleanup::EntryOutcome;
using cleanup::EntrySource;
using cleanup::ListedFiles;
using cleanup::ReplaceWithHardLink;

using HardLinksTest = CleanupTest;

// The predicate names a and c as going, which leaves b, the second entry of the list, as the first
// kept copy. So the link target is chosen by what `replaced` says and not by list order.
TEST_F(HardLinksTest, TickedEntriesBecomeNamesOfTheFirstKeptCopy)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b", "c"});
    // Taken by value before the first link, so that the checks below compare with b's file as it
    // was at the start, whatever the command records in the entry later.
    const platform::FileIdentity kept = set[1]->identity;
    const std::unordered_set<const TreeNode*> ticked{set[0], set[2]};
    // Ticks are looked up by the address of the node; the set has to outlive the lambda, which
    // holds it by reference.
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };

    EXPECT_EQ(ReplaceWithHardLink(scanned, *set[0], replaced, protectedFolders), EntryOutcome::Done);
    EXPECT_EQ(ReplaceWithHardLink(scanned, *set[2], replaced, protectedFolders), EntryOutcome::Done);
    for (const char* path : {"a", "b", "c"})
        EXPECT_TRUE(Look(files.Path(path)).identity.SameFile(kept)) << path;
    // Recorded as the file they now are, so that a second run finds nothing to do.
    EXPECT_TRUE(set[0]->identity.SameFile(kept));
    EXPECT_EQ(ReplaceWithHardLink(scanned, *set[0], replaced, protectedFolders), EntryOutcome::AlreadyLinked);
}

// Two ways to have no kept copy: in the first set the only unticked entry, b, is gone from the
// disk, and in the second both entries are ticked, so none is left to link to. Both must end in
// Failed with the files as they were.
TEST_F(HardLinksTest, WithoutAVerifiedKeptCopyNothingChanges)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("x", "other"),
                    test::File("y", "other")});
    const std::vector<TreeNode*> gone = AddSet(files, {"a", "b"});
    const std::vector<TreeNode*> all = AddSet(files, {"x", "y"});
    // Removed after AddSet, so that the list still holds an entry for b while the disk no longer
    // has the file.
    std::filesystem::remove(files.Path("b"));
    const std::unordered_set<const TreeNode*> ticked{gone[0], all[0], all[1]};
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };
    const platform::FileIdentity before = Look(files.Path("x")).identity;

    EXPECT_EQ(ReplaceWithHardLink(scanned, *gone[0], replaced, protectedFolders), EntryOutcome::Failed);
    EXPECT_EQ(ReplaceWithHardLink(scanned, *all[0], replaced, protectedFolders), EntryOutcome::Failed);
    EXPECT_TRUE(Look(files.Path("x")).identity.SameFile(before));
    EXPECT_TRUE(Look(files.Path("a")).identity.SameFile(gone[0]->identity));
}

// Each link moves the status time of the kept copy's file; the entries of that file are
// recorded as it is now, so that the next command does not refuse them as changed.
TEST_F(HardLinksTest, ASecondRunOverTheLinkedEntriesFindsThemUnchanged)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello"), test::File("c", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b", "c"});
    const std::unordered_set<const TreeNode*> ticked{set[0], set[2]};
    const auto replaced = [&](const TreeNode& entry) { return ticked.contains(&entry); };
    const ListedFiles listed(steps, EntrySource::Scan);  // which checks the status time

    // The same two calls run twice over one list. The second pass can only end in AlreadyLinked if
    // the first one recorded a and c as the file they have become.
    for (const EntryOutcome outcome : {EntryOutcome::Done, EntryOutcome::AlreadyLinked}) {
        SCOPED_TRACE(outcome == EntryOutcome::Done ? "first run" : "second run");
        EXPECT_EQ(ReplaceWithHardLink(listed, *set[0], replaced, protectedFolders), outcome);
        EXPECT_EQ(ReplaceWithHardLink(listed, *set[2], replaced, protectedFolders), outcome);
        // The kept copy b is looked at too, though no command was aimed at it: linking c moves the
        // status time of the file that a and b name by then, so all three entries need the newer
        // time.
        for (const TreeNode* entry : set)
            EXPECT_TRUE(listed.IsUnchanged(*entry)) << entry->data.Name.View();
    }
}

// The kept copy b disappears through the fixture's hook while the command is under way. The link
// must then fail and a must name its own file, since it would otherwise hang on a copy that has
// left its listed place.
TEST_F(HardLinksTest, AKeptCopyThatGoesWithTheExchangeStopsTheLink)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
    const platform::FileIdentity before = set[0]->identity;
    // Moved away rather than deleted: Wine keeps a deleted name that a handle still holds open
    // visible, where Windows would refuse to open it.
    steps.beforeConfirm = [&] { std::filesystem::rename(files.Path("b"), files.Path("b-gone")); };
    const auto onlyA = [&](const TreeNode& entry) { return &entry == set[0]; };

    EXPECT_EQ(ReplaceWithHardLink(ListedFiles(steps, EntrySource::Scan), *set[0], onlyA, protectedFolders),
              EntryOutcome::Failed);
    // Both the disk and the entry must still tell of the old file; an entry recorded as b's file
    // would no longer fit what lies at a.
    EXPECT_TRUE(Look(files.Path("a")).identity.SameFile(before));
    EXPECT_TRUE(set[0]->identity.SameFile(before));
}

// A result file's pairing of two files is believed only as far as their bytes agree.
TEST_F(HardLinksTest, AResultFilesEntryIsLinkedOnlyToACopyOfItsBytes)
{
    // One row gives where the list came from and how b relates to a. With `oneFile` set, b is made
    // as a hard link to a and `sameBytes` plays no part.
    struct Case {
        const char* what;
        EntrySource source;
        // Chooses "hello" or "world" for b. Both are five bytes long, so the size cannot tell them
        // apart and only reading the contents can.
        bool sameBytes;
        bool oneFile;
        EntryOutcome outcome;
    };
    const Case cases[] = {
        {"from a file, a copy", EntrySource::ResultFile, true, false, EntryOutcome::Done},
        {"from a file, another file of its size", EntrySource::ResultFile, false, false,
         EntryOutcome::ContentDiffers},
        {"from a file, one file already", EntrySource::ResultFile, true, true, EntryOutcome::AlreadyLinked},
        {"from a scan", EntrySource::Scan, true, false, EntryOutcome::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree files({test::File("a", "hello"), c.oneFile
                                                      ? test::HardLink("b", "a")
                                                      : test::File("b", c.sameBytes ? "hello" : "world")});
        // The tree belongs to the fixture and outlives a pass of the loop, while the files are
        // made anew each time; the set of the pass before has to go first.
        tree.Clear();
        const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
        const platform::FileIdentity before = set[0]->identity;
        const auto onlyA = [&](const TreeNode& entry) { return &entry == set[0]; };
        // Emptied after the set is built, so that the loop below sees just the files handed over
        // by this row's command.
        steps.handed.clear();

        EXPECT_EQ(ReplaceWithHardLink(ListedFiles(steps, c.source), *set[0], onlyA, protectedFolders),
                  c.outcome);
        // Only Done puts another file at a. With ContentDiffers a stays untouched, and with
        // AlreadyLinked it was b's file from the start, so its identity is the same before and
        // after.
        EXPECT_EQ(Look(files.Path("a")).identity.SameFile(before), c.outcome != EntryOutcome::Done);
        for (const platform::RecordedFile& handed : steps.handed)
            EXPECT_EQ(handed.withoutLinks, c.source == EntrySource::ResultFile) << handed.path;
    }
}

// The answers of the platform are set by hand here, as another owner or a second device is hard to
// come by in a test. What counts is how each answer turns into the outcome of the entry.
TEST_F(HardLinksTest, WhatThePlatformRefusesTellsWhy)
{
    TempTree files({test::File("a", "hello"), test::File("b", "hello")});
    const std::vector<TreeNode*> set = AddSet(files, {"a", "b"});
    const auto onlyA = [&](const TreeNode& entry) { return &entry == set[0]; };
    // The identity of a with a status time one nanosecond later: the same file, but told apart
    // from the recorded one by that single step.
    platform::FileIdentity putBack = set[0]->identity;
    putBack.times.changedNs += 1;
    struct Case {
        const char* what;
        // Holds an outcome alone or, as in the "put back" row, an outcome together with the
        // identity the file has afterwards.
        platform::ChangeResult answer;
        EntryOutcome outcome;
    };
    const Case cases[] = {
        {"owner, group or mode differ", platform::ChangeOutcome::OwnerDiffers, EntryOutcome::OwnerDiffers},
        {"another device", platform::ChangeOutcome::OtherDevice, EntryOutcome::Failed},
        {"put back", {platform::ChangeOutcome::Refused, putBack}, EntryOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        steps.answer = c.answer;
        EXPECT_EQ(
            ReplaceWithHardLink(ListedFiles(steps, EntrySource::Scan), *set[0], onlyA, protectedFolders),
            c.outcome);
    }
    // A file put back is recorded as it is now.
    EXPECT_EQ(set[0]->identity.times.changedNs, putBack.times.changedNs);
}

}  // namespace
}  // namespace zwirnel::test
