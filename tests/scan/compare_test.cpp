/*
 * Runs duplicate scans over temporary folder trees and compares the result with exact lists of
 * lines: a heading for each set, then its members indented by two spaces. All but the last two
 * tests go through a whole scan, from the walk to the filled tree, and read the tree, the counters
 * and what the fake platform recorded. Failures are planted in that platform by path before the
 * run, and files vanish through a hook called while the scan is running. The last two tests drive
 * the piece budget and the group comparer directly, with the walk run by hand first.
 */
#include "scan/group_compare.h"
#include "scan/parallel_walk.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;
using Lines = std::vector<std::string>;

std::string Bytes(std::size_t count, char fill = 'x')
{
    return std::string(count, fill);
}

// Takes the text by value, so the caller's base string stays as it was and can be reused for the
// twins. An offset beyond the end throws from at() instead of writing outside the string.
std::string WithByte(std::string text, std::size_t at, char value)
{
    text.at(at) = value;
    return text;
}

TEST(Compare, BlockEdgesLastBytesAndLaterBlocks)
{
    const std::string k4 = Bytes(4096), k4p1 = Bytes(4097), k8 = Bytes(8192);
    // Each changed byte sits next to a multiple of 4096: offset 4095 is the last byte of a
    // 4096-byte file, 4096 is the single byte past the first block of a 4097-byte file, and the
    // same offset starts the second half of an 8192-byte file.
    TempTree fixture({
        File("4096-a", k4),
        File("4096-b", k4),
        File("4096-last", WithByte(k4, 4095, 'y')),
        File("4097-a", k4p1),
        File("4097-b", k4p1),
        File("4097-last", WithByte(k4p1, 4096, 'y')),
        File("8192-a", k8),
        File("8192-later", WithByte(k8, 4096, 'y')),
        File("1-a", "q"),
        File("1-b", "q"),
        File("1-c", "r"),
    });
    test::ScanRun run;
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()),
              (Lines{"set 4097", "  4097-a", "  4097-b", "set 4096", "  4096-a", "  4096-b", "set 1", "  1-a",
                     "  1-b"}));
    // Every file shares its size with another (3 + 3 + 2 + 3), so all eleven are candidates, also
    // those that end up in no set. Processed has to reach the same number.
    EXPECT_EQ(run.scan.FCandidates, 11);
    EXPECT_EQ(run.scan.FProcessed, 11);
}

TEST(Compare, SetsByFirstMemberNewestFirstAndInMemberOrder)
{
    TempTree fixture({File("f1", "AAAA"), File("f2", "AAAA"), File("f3", "BBBB"), File("f4", "BBBB"),
                      File("s5", "12345"), File("s7a", "1234567"), File("s7b", "1234567"),
                      File("s9a", "123456789"), File("s9b", "123456789"), File("t1", "one"),
                      File("t2", "one"), File("t3", "one")});
    test::ScanRun run;
    // Two sets of size 4 show the order within one size: the set whose first member comes later,
    // f3, stands above the one that starts with f1. The members inside a set keep their rising
    // order. s5 is the only file of its size and appears nowhere.
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()),
              (Lines{"set 9", "  s9a", "  s9b", "set 7", "  s7a", "  s7b", "set 4", "  f3", "  f4", "set 4",
                     "  f1", "  f2", "set 3", "  t1", "  t2", "  t3"}));
    EXPECT_EQ(run.scan.CountNodes(nkDuplicate), 11);
    // Every member counts with its full size, the first of a set included: 18 + 14 + 16 + 9 = 57.
    EXPECT_EQ(run.scan.SumSizes(nkDuplicate), 9 * 2 + 7 * 2 + 4 * 4 + 3 * 3);
    for (const TreeNode* set = run.tree.GetFirst(); set; set = set->NextSibling()) {
        EXPECT_EQ(set->CheckType, ctNone);
        EXPECT_TRUE(set->Expanded);
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            EXPECT_EQ(entry->CheckType, ctCheckBox);
            EXPECT_EQ(entry->CheckState, csUncheckedNormal);
            EXPECT_EQ(entry->data.Ext(), "");
        }
    }
}

TEST(Compare, FarMoreGroupsThanWorkersStillArriveInSizeOrder)
{
    constexpr int kSizes = 1500;  // workers wait for the scan's thread to catch up
    std::vector<test::TreeEntry> entries;
    for (int size = 1; size <= kSizes; ++size) {
        entries.push_back(File(std::to_string(size) + "a", Bytes(static_cast<std::size_t>(size))));
        entries.push_back(File(std::to_string(size) + "b", Bytes(static_cast<std::size_t>(size))));
    }
    TempTree fixture(entries);
    test::ScanRun run;
    run.scan.FThreads = 2;
    const Lines shape = run.Run({fixture.Root()}, fixture.Root());
    // A heading and two members make three lines per size. The check has to stop the test here,
    // because the loop below slices the lines without looking at the end.
    ASSERT_EQ(shape.size(), 3u * kSizes);
    for (int size = kSizes, line = 0; size >= 1; --size, line += 3) {
        const std::string name = std::to_string(size);
        ASSERT_EQ(Lines(shape.begin() + line, shape.begin() + line + 3),
                  (Lines{"set " + name, "  " + name + "a", "  " + name + "b"}));
    }
}

TEST(Compare, OnlyFilesReadInOnePieceAreOpenedOnWorkersWithTablesOfTheirOwn)
{
    // Large enough, and enough of them, that the members' reads spread over the threads.
    const std::string large = Bytes(300 << 10);
    std::vector<test::TreeEntry> entries;
    for (int i = 0; i < 6; ++i) {
        entries.push_back(File("large" + std::to_string(i), large));
        // The content is four bytes long, so the six fours expected below stand for exactly these
        // files, and a large file opened on a worker's own table would show up as another number.
        entries.push_back(File("small" + std::to_string(i), "tiny"));
    }
    TempTree fixture(entries);
    test::ScanRun run;
    run.scan.FThreads = 4;
    const Lines shape = run.Run({fixture.Root()}, fixture.Root());
    ASSERT_EQ(shape.size(), 14u);
    EXPECT_EQ(shape.front(), "set " + std::to_string(large.size()));
    EXPECT_EQ(shape[7], "set 4");
    // A descriptor of a worker's own table means nothing on another thread.
    EXPECT_EQ(run.platform.ownTableOpenSizes, std::vector<std::int64_t>(6, 4));
    EXPECT_EQ(run.platform.crossedReads, 0);
    // Files opened by path need no folder's handle.
    EXPECT_EQ(run.platform.ownTablesKept, std::vector<std::vector<platform::FileHandle::Native>>(4));
}

TEST(Compare, FilesOpenedBelowTheirFoldersGiveWhatOpeningByPathGives)
{
    if (!platform::NativePlatform().OpensBelowFolders())
        GTEST_SKIP() << "the system opens files by their paths";
    const std::string large = Bytes(20000);
    // The tree has six folders counting the root: a, a/b, c, c/d and c/d/e are the others. The
    // number of handles expected per worker depends on this, so a new folder here changes it too.
    TempTree fixture({File("a/same", "12"), File("a/b/same", "12"), File("c/d/e/same", "12"),
                      File("other", "34"), File("a/large", large), File("c/large", large),
                      File("c/d/large", WithByte(large, 9000, 'y')), File("a/b/gone", "12")});
    auto scan = [&](bool below) {
        test::ScanRun run;
        run.platform.opensBelowFolders = below;
        // Between the walk and the comparison: a file that went is left out either way.
        run.host.onPump = [&] {
            if (run.host.statusText == "8 - Dateien gefunden...")
                std::remove(fixture.Path("a/b/gone").c_str());
        };
        Lines shape = run.Run({fixture.Root()}, fixture.Root());
        // Every worker with a table of its own keeps the handles of the walk's folders.
        for (const auto& kept : run.platform.ownTablesKept)
            EXPECT_EQ(kept.size(), below ? 6u : 0u);
        // Proves that the run really took the route asked for; otherwise the comparison of both
        // results could pass with two scans by path.
        EXPECT_EQ(run.platform.opensBelow > 0, below);
        return shape;
    };
    // The result by path is first held against a written-out list, so that the two routes cannot
    // agree on the same wrong answer.
    const Lines byPath = scan(false);
    EXPECT_EQ(byPath, (Lines{"set 20000", "  a/large", "  c/large", "set 2", "  a/b/same", "  a/same",
                             "  c/d/e/same"}));
    EXPECT_EQ(scan(true), byPath);
}

TEST(Compare, ZeroLengthFilesAndExtensions)
{
    TempTree fixture({File("a.tar.gz", ""), File(".profile", ""), File("dot.", ""), File("plain", "")});
    test::ScanRun run;
    run.platform.openFailures[fixture.Path("plain")] = platform::OpenStatus::Denied;
    // Empty files have no content to compare, yet one that cannot be opened is still listed as
    // denied and stays out of the set.
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()),
              (Lines{"denied", "  plain", "set 0", "  .profile", "  a.tar.gz", "  dot."}));
    // The first top-level node holds the denied files, so the set is its sibling. The extension
    // runs from the last dot to the end: a.tar.gz gives .gz, dot. gives a lone dot, .profile gives
    // its whole name, and a name without a dot gives nothing.
    const TreeNode* entry = run.tree.GetFirst()->NextSibling()->FirstChild();
    EXPECT_EQ(entry->data.Ext(), ".profile");
    EXPECT_EQ(entry->NextSibling()->data.Ext(), ".gz");
    EXPECT_EQ(entry->NextSibling()->NextSibling()->data.Ext(), ".");
    EXPECT_EQ(run.tree.GetFirst()->FirstChild()->data.Ext(), "");
}

TEST(Compare, SizesEqualInTheirLow32BitsAreDifferentSizes)
{
    // The big file has 4294967306 bytes, which cut to 32 bits is 10, the size of the small ones.
    // The 1 must be 64 bits wide before the shift, as shifting a 32-bit int by 32 is undefined.
    TempTree fixture({File("small-a", "0123456789"), File("small-b", "0123456789"),
                      test::Sparse("big", (std::int64_t{1} << 32) + 10, "0123456789")});
    test::ScanRun run;
    // Were the big file grouped with the small ones, it would be opened and listed here.
    run.platform.openFailures[fixture.Path("big")] = platform::OpenStatus::Denied;
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()), (Lines{"set 10", "  small-a", "  small-b"}));
}

TEST(Compare, UnopenableChangedAndShortFilesAreNeverIdentical)
{
    TempTree fixture({File("pair-a", "77"), File("pair-locked", "77"), File("big-locked", "999"),
                      File("big-ok", "999"), File("c-a", "5555"), File("c-changed", "5555"),
                      File("s-a", "44444"), File("s-short", "44444"), File("s-b", "44444")});
    test::ScanRun run;
    run.platform.openFailures[fixture.Path("pair-locked")] = platform::OpenStatus::Denied;
    run.platform.openFailures[fixture.Path("big-locked")] = platform::OpenStatus::Denied;
    run.platform.openFailures[fixture.Path("c-changed")] = platform::OpenStatus::Changed;
    run.platform.shortReads.insert(fixture.Path("s-short"));
    // Only s-a and s-b still have a partner; in the other sizes one file is left alone. Changed
    // and short files drop out silently, while denied ones get a node of their own, here with the
    // smaller size first, the reverse of the sets.
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()),
              (Lines{"denied", "  pair-locked", "  big-locked", "set 5", "  s-a", "  s-b"}));
    const TreeNode* denied = run.tree.GetFirst();
    EXPECT_EQ(denied->data.Name, "Zugriff verweigert.");
    EXPECT_EQ(denied->data.Size, -1);
    EXPECT_EQ(denied->CheckType, ctNone);
}

TEST(Compare, AFileRemovedAfterTheWalkIsLeftOutAndCountedAsProcessed)
{
    TempTree fixture({File("a", "same"), File("b", "same"), File("gone", "same"), File("lone", "12"),
                      File("lone-gone", "12"), File("locked", "12")});
    test::ScanRun run;
    run.platform.openFailures[fixture.Path("locked")] = platform::OpenStatus::Denied;
    // Between the walk and the comparison, as temporary files and rotated logs go.
    run.host.onPump = [&] {
        // The number in the text is the fixture's file count. If a file is added without changing
        // it, the hook never matches and nothing is removed.
        if (run.host.statusText == "6 - Dateien gefunden...") {
            std::remove(fixture.Path("gone").c_str());
            std::remove(fixture.Path("lone-gone").c_str());
        }
    };
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()),
              (Lines{"denied", "  locked", "set 4", "  a", "  b"}));
    // Removed files were already counted as candidates by the walk, so they must also count as
    // processed, or progress would stop short of 100.
    EXPECT_EQ(run.scan.FCandidates, 6);
    EXPECT_EQ(run.scan.FProcessed, 6);
    EXPECT_EQ(run.host.progressPosition, 100);
}

TEST(Compare, OutOfDescriptorsStillComparesEveryMember)
{
    // 120 files of one size: every tenth of the first half has a twin in the second half;
    // two cannot be opened, a twin and the last member, which no comparison needs.
    std::vector<test::TreeEntry> entries;
    for (int i = 0; i < 120; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "f%03d", i);
        std::string content = Bytes(5000, 'a');
        // Files 60, 70, 80, 90, 100 and 110 carry the number of the file sixty places before them,
        // which makes six pairs; any other file carries its own number. f080 is denied, so f020
        // loses its twin and five sets remain.
        const int twinOf = i >= 60 && (i - 60) % 10 == 0 ? i - 60 : i;
        // Nine digits and the terminating zero fill bytes 4990 to 4999 exactly. All files agree
        // before that, so nothing in their first 4096 bytes tells them apart.
        std::snprintf(content.data() + 4990, 10, "%09d", twinOf);
        entries.push_back(File(name, content));
    }
    TempTree fixture(entries);
    auto scanWith = [&](int descriptorLimit) {
        test::ScanRun run;
        run.platform.openFailures[fixture.Path("f080")] = platform::OpenStatus::Denied;
        run.platform.openFailures[fixture.Path("f119")] = platform::OpenStatus::Denied;
        run.platform.descriptorLimit = descriptorLimit;
        return run.Run({fixture.Root()}, fixture.Root());
    };
    const Lines unlimited = scanWith(-1);
    EXPECT_EQ(std::count(unlimited.begin(), unlimited.end(), "set 5000"), 5);
    EXPECT_EQ(Lines(unlimited.begin(), unlimited.begin() + 3), (Lines{"denied", "  f080", "  f119"}));
    // Twenty descriptors cannot hold 120 files open at once, but the result, denied files
    // included, has to be the same as without a limit.
    EXPECT_EQ(scanWith(20), unlimited);
}

TEST(Compare, PiecesAreKeptUntilTooFewOfThemFindATwin)
{
    struct Case {
        std::int64_t pieces;
        std::int64_t twinned;
        bool keep;
    };
    // The cases sit on two edges. With fewer than 4096 pieces judged, keeping goes on even if none
    // had a twin; at 4096 it takes one in eight, so 511 is too few and 512 is enough.
    for (const Case& c : {Case{0, 0, true}, Case{4095, 0, true}, Case{4096, 0, false}, Case{4096, 511, false},
                          Case{4096, 512, true}, Case{100000, 90000, true}}) {
        SCOPED_TRACE(std::to_string(c.pieces) + " pieces, " + std::to_string(c.twinned) + " twinned");
        PieceBudget budget(1 << 20);
        budget.Judged(c.pieces, c.twinned);
        EXPECT_EQ(budget.KeepingPays(), c.keep);
    }
}

TEST(Compare, PiecesNotKeptAreConfirmedByReadingAgain)
{
    // One size, variants that split off at the first block, the last block and the middle.
    const std::string base = Bytes(20000, 'a');
    const std::string variants[] = {base, WithByte(base, 0, 'h'), WithByte(base, 19999, 't'),
                                    WithByte(base, 10000, 'm')};
    // Position is the file number, value the variant. The expected sets are the positions sharing
    // a value: variant 0 at 0 and 6, variant 1 at 1, 3 and 8.
    const int pick[] = {0, 1, 2, 1, 3, 2, 0, 3, 1, 2};
    std::vector<test::TreeEntry> entries;
    // Appended rather than "f" + ...: GCC 12 warns falsely about that at -O3 (-Wrestrict).
    for (std::size_t i = 0; i < std::size(pick); ++i)
        entries.push_back(File(std::string("f").append(std::to_string(i)), variants[pick[i]]));
    TempTree fixture(entries);

    test::FakePlatform platform;
    WorkerPool pool(4);
    ScanControl control;
    WalkStore store;
    const std::unordered_set<std::uint64_t> pseudoDevices;
    const WalkFilter noFilter(ScanFilters{});
    ParallelWalk walk(platform, pool, control, store, pseudoDevices, noFilter);
    walk.AddRoot(fixture.Root());
    // The store is read right after this loop, so the walk must have finished; a wait that merely
    // times out goes round again.
    while (!pool.WaitIdle(std::chrono::milliseconds(100))) {
    }
    const std::vector<std::uint32_t> members = store.InWalkOrder(walk.Tops());
    ASSERT_EQ(members.size(), std::size(pick));
    const GroupComparer::Paces paces = GroupComparer::PacesFor(platform, store, members);
    struct Case {
        std::int64_t pieceBytes;
        bool keepingPays;
    };
    // No room for pieces at all, then room for all ten files at once (200000 of 1048576 bytes),
    // then the same room with a budget already told that none of a million pieces found a twin.
    // The sets must not depend on which way is taken.
    for (const Case& c : {Case{0, true}, Case{1 << 20, true}, Case{1 << 20, false}}) {
        const std::int64_t pieceBytes = c.pieceBytes;
        SCOPED_TRACE("piece bytes " + std::to_string(pieceBytes) +
                     (c.keepingPays ? "" : ", keeping does not pay"));
        // More descriptors than the ten files need, so a shortage plays no part. Both budgets are
        // made anew for each case, which keeps one case's judgement from reaching the next.
        SharedBudget descriptors(100);
        PieceBudget pieces(pieceBytes);
        if (!c.keepingPays)
            pieces.Judged(1 << 20, 0);
        GroupComparer comparer(platform, pool, control, store, descriptors, pieces, paces);
        const GroupOutcome outcome = comparer.Compare(members, 20000);
        EXPECT_TRUE(outcome.complete);
        std::vector<std::vector<std::uint32_t>> sets;
        for (std::size_t set = 0; set < outcome.sets.Count(); ++set)
            sets.emplace_back(outcome.sets[set].begin(), outcome.sets[set].end());
        EXPECT_EQ(sets, (std::vector<std::vector<std::uint32_t>>{{0, 6}, {1, 3, 8}, {2, 5, 9}, {4, 7}}));
        EXPECT_TRUE(pieces.Take(pieceBytes));  // every piece given back
    }
}

}  // namespace
}  // namespace zwirnel
