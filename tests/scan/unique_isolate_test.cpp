#include "scan/scan_roots.h"
#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;
using Lines = std::vector<std::string>;

// Two ticked folders A and B, with A/inner ticked inside A: copies between them and inside
// each, hard links across them, files of a size no other has, one that cannot be opened and
// one the filter leaves out.
TempTree Fixture()
{
    return TempTree({
        File("A/x", "dup1"),
        File("B/x", "dup1"),
        File("A/y1", "same2"),
        File("A/y2", "same2"),
        File("A/inner/z", "in-3"),
        File("A/w", "in-3"),
        File("A/hard", "linked"),
        test::HardLink("B/hard", "A/hard"),
        File("B/u1", "uu"),
        File("B/u2", "vv"),
        File("B/locked", "dup1"),
        File("B/gone", "12345678"),
        File("B/other", "87654321"),
        File("B/big.bin", "0123456789abc"),
        File("A/t", "t"),
        // A/l2 is also B/l2: A/l1 has a copy below B.
        File("A/l1", "link-9"),
        File("A/l2", "link-9"),
        test::HardLink("B/l2", "A/l2"),
    });
}

struct Case {
    const char* name;
    ScanListing listing;
    bool isolate;
    std::int64_t minSize;
    Lines expected;
};

Lines Scan(const TempTree& fixture, const Case& given, int threads)
{
    test::ScanRun run;
    run.scan.FThreads = threads;
    run.scan.FListing = given.listing;
    run.scan.FIsolate = given.isolate;
    run.scan.FFilters.minSize = given.minSize;
    run.platform.openFailures[fixture.Path("B/locked")] = platform::OpenStatus::Denied;
    run.platform.openFailures[fixture.Path("B/gone")] = platform::OpenStatus::Vanished;
    const std::vector<std::string> ticked{fixture.Path("A"), fixture.Path("B"), fixture.Path("A/inner")};
    run.scan.FCopyFolders = ticked;
    return run.Run(OutermostFolders(ticked), fixture.Root());
}

TEST(UniqueAndIsolate, WhatEachChoiceListsIsTheSameForOneAndSixteenThreads)
{
    const TempTree fixture = Fixture();
    const std::vector<Case> cases{
        {"every set", ScanListing::duplicates, false, 0,
         {"denied", "  B/locked", "set 6", "  A/l1", "  A/l2", "set 5", "  A/y1", "  A/y2", "set 4", "  A/x", "  B/x",
          "set 4", "  A/inner/z",
          "  A/w"}},
        // The set inside A goes; A/inner counts apart from the rest of A, and A/l2's other
        // path lies below B.
        {"between folders", ScanListing::duplicates, true, 0,
         {"denied", "  B/locked", "set 6", "  A/l1", "  A/l2", "set 4", "  A/x", "  B/x", "set 4", "  A/inner/z",
          "  A/w"}},
        // B/hard is another path of A/hard, listed once; B/gone was never read, B/locked is
        // denied: neither is called one without a copy.
        {"without a copy", ScanListing::unique, false, 0,
         {"denied", "  B/locked", "folder B/ 25", "  B/big.bin", "  B/other", "  B/u1", "  B/u2", "folder A/ 7",
          "  A/hard", "  A/t"}},
        {"without a copy in another folder", ScanListing::unique, true, 0,
         {"denied", "  B/locked", "folder B/ 25", "  B/big.bin", "  B/other", "  B/u1", "  B/u2", "folder A/ 17",
          "  A/hard", "  A/y1", "  A/y2", "  A/t"}},
        // What the filter leaves out is nowhere.
        {"without a copy, filtered", ScanListing::unique, false, 2,
         {"denied", "  B/locked", "folder B/ 25", "  B/big.bin", "  B/other", "  B/u1", "  B/u2", "folder A/ 6",
          "  A/hard"}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        EXPECT_EQ(Scan(fixture, given, 1), given.expected);
        EXPECT_EQ(Scan(fixture, given, 16), given.expected);
    }
}

// C holds the files of A under other paths, as a bind mount of A would show them; A is also
// ticked a second time, with its separator.
TEST(UniqueAndIsolate, AFolderReachedTwiceHoldsNoCopiesOfItself)
{
    const TempTree fixture({File("A/x", "only"), test::HardLink("C/x", "A/x"), File("A/y", "twin"),
                            File("C/y", "twin")});
    for (const ScanListing listing : {ScanListing::duplicates, ScanListing::unique}) {
        test::ScanRun run;
        run.scan.FListing = listing;
        run.scan.FIsolate = true;
        run.scan.FCopyFolders = {fixture.Path("A"), fixture.Path("C"), fixture.Path("A") + "/"};
        const Lines shape = run.Run(OutermostFolders(run.scan.FCopyFolders), fixture.Root());
        if (listing == ScanListing::duplicates)
            EXPECT_EQ(shape, (Lines{"set 4", "  A/y", "  C/y"}));
        else
            EXPECT_EQ(shape, (Lines{"folder A/ 4", "  A/x"}));
    }
}

}  // namespace
}  // namespace zwirnel
