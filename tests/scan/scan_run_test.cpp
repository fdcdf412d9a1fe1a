#include "scan_harness.h"
#include "support/temp_tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zwirnel {
namespace {

using test::File;
using test::TempTree;

TEST(ScanRun, WithoutRootsTouchesNothing)
{
    test::ScanRun run;
    run.tree.AddChild(nullptr)->data.Name = "old result";
    run.host.applicationTitle = "37% - Zwirnel";
    run.scan.Scan();
    ASSERT_NE(run.tree.GetFirst(), nullptr);
    EXPECT_EQ(run.tree.GetFirst()->data.Name, "old result");
    EXPECT_EQ(run.scan.FStopped, 1);
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_FALSE(run.host.progressWindowShown);
}

TEST(ScanRun, OfEmptyFoldersEndsAtZero)
{
    TempTree fixture({test::Folder("empty")});
    test::ScanRun run;
    run.tree.AddChild(nullptr);
    EXPECT_TRUE(run.Run({fixture.Path("empty")}, "").empty());
    EXPECT_EQ(run.host.statusText, "0 - Dateien gefunden...");
    EXPECT_EQ(run.host.progressPosition, 0);
    EXPECT_EQ(run.host.progressCaption, "Status: 0%");
    EXPECT_FALSE(run.host.scanButtonsRunning);
    EXPECT_FALSE(run.host.mainWindowBusy);
    EXPECT_TRUE(run.host.progressWindowShown);
    EXPECT_EQ(run.host.statusbarFills, 1);
    EXPECT_EQ(run.host.fileOneText, "...");
    EXPECT_EQ(run.host.fileTwoText, "...");
}

TEST(ScanRun, ACompleteScanEndsAtHundredPercentWithTheSizeSortShown)
{
    TempTree fixture({File("a", "same"), File("b", "same"), File("c", "other")});
    test::ScanRun run;
    run.host.onPump = [&] { EXPECT_TRUE(run.host.mainWindowBusy); };
    run.Run({fixture.Root()}, fixture.Root());
    EXPECT_EQ(run.host.progressPosition, 100);
    EXPECT_EQ(run.host.progressCaption, "Status: 100%");
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_EQ(run.host.statusText, "3 - Dateien gefunden...");
    EXPECT_EQ(run.host.fileOneText, "a");
    EXPECT_EQ(run.host.fileTwoText, "b");
    EXPECT_EQ(run.tree.UpdateCount(), 0);
    EXPECT_EQ(run.tree.Header.SortColumn, 1);
    EXPECT_EQ(run.tree.Header.SortDirection, sdAscending);
}

TEST(ScanRun, StopDuringTheComparisonKeepsTheSetsFoundBefore)
{
    TempTree fixture({File("1a", "1"), File("1b", "1"), File("2a", "22"), File("2b", "22"), File("3a", "333"),
                      File("3b", "333")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;
    run.host.onPump = [&] {
        if (run.scan.FProcessed == 2)  // the first group is done, the second one starts
            run.scan.FStopped = 1;
    };
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()), (std::vector<std::string>{"set 1", "  1a", "  1b"}));
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_FALSE(run.host.scanButtonsRunning);
}

// Sixteen identical files of 2 MiB, read slowly: a scan that ignored Pause or Stop would
// read on for seconds.
struct SlowScan {
    SlowScan()
    {
        std::vector<test::TreeEntry> entries;
        // Appended rather than "f" + ...: GCC 12 warns falsely about that at -O3 (-Wrestrict).
        for (int i = 0; i < 16; ++i)
            entries.push_back(File(std::string("f").append(std::to_string(i)), std::string(2 << 20, 'z')));
        fixture = std::make_unique<TempTree>(entries);
        run.platform.readDelayMs = 20;
        run.platform.msPerTickRead = 60;  // every Tick refreshes and pumps
        run.scan.FThreads = 2;
    }
    bool Comparing() const { return run.scan.FCandidates > 0; }

    std::unique_ptr<TempTree> fixture;
    test::ScanRun run;
};

using Clock = std::chrono::steady_clock;

TEST(ScanRun, PauseHoldsEveryReadAndStopEndsTheScanSoon)
{
    SlowScan slow;
    test::ScanRun& run = slow.run;
    int pumpsWhileComparing = 0;
    Clock::time_point pausedAt{};
    int readsWhenHeld = -1;
    Clock::time_point stoppedAt{};
    run.host.onPump = [&] {
        if (!slow.Comparing() || run.scan.FStopped != 0)
            return;
        // Tick keeps running while the workers read.
        if (++pumpsWhileComparing < 5)
            return;
        if (run.scan.FPaused == 0 && readsWhenHeld < 0) {
            run.scan.FPaused = 1;
            pausedAt = Clock::now();
        } else if (run.scan.FPaused == 1 && readsWhenHeld < 0 &&
                   Clock::now() - pausedAt > std::chrono::milliseconds(300)) {
            readsWhenHeld = run.platform.reads;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(run.platform.reads, readsWhenHeld) << "reading went on while paused";
            run.scan.FPaused = 0;
        } else if (run.scan.FPaused == 0 && readsWhenHeld >= 0) {
            run.scan.FStopped = 1;
            stoppedAt = Clock::now();
        }
    };
    const auto shape = run.Run({slow.fixture->Root()}, slow.fixture->Root());
    ASSERT_NE(stoppedAt, Clock::time_point{}) << "the scan ended before it could be stopped";
    EXPECT_LT(Clock::now() - stoppedAt, std::chrono::milliseconds(1500));
    EXPECT_TRUE(shape.empty());  // the one group was under comparison
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
}

TEST(ScanRun, TimeSpentPausedIsNotCounted)
{
    TempTree fixture({File("a", "same"), File("b", "same")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;
    std::string timeWhenPaused;
    run.host.onPump = [&] {
        if (run.scan.FCandidates > 0 && run.scan.FPausedTotal == 0 && run.scan.FPaused == 0) {
            run.scan.FPaused = 1;  // as the Pause button does
            run.scan.FPauseStart = run.platform.now;
            timeWhenPaused = run.host.timeText;
        } else if (run.scan.FPaused == 1 && run.platform.now - run.scan.FPauseStart > 5000) {
            EXPECT_EQ(run.host.timeText, timeWhenPaused);
            run.scan.FPausedTotal += static_cast<std::int32_t>(run.platform.now - run.scan.FPauseStart);
            run.scan.FPaused = 0;
        }
    };
    run.Run({fixture.Root()}, fixture.Root());
    EXPECT_GT(run.scan.FPausedTotal, 5000);
    EXPECT_EQ(run.scan.FElapsed, 0);
    EXPECT_EQ(run.host.timeText, "00:00:00");
    EXPECT_EQ(run.scan.CountNodes(nkDuplicate), 2);
}

TEST(ScanRun, TickRefreshesAtMostEvery50ms)
{
    test::ScanRun run;
    run.scan.FStartTick = run.platform.now;
    run.scan.FNextUpdate = 0;
    run.scan.Tick();
    run.platform.now += 50;
    run.scan.Tick();  // exactly 50 ms later: not yet
    EXPECT_EQ(run.host.pumps, 1);
    run.platform.now += 1;
    run.scan.Tick();
    EXPECT_EQ(run.host.pumps, 2);
}

TEST(ScanRun, SetProgressIgnoresValuesOutsideZeroToHundred)
{
    test::ScanRun run;
    run.scan.SetProgress(42);
    for (const int outside : {-1, 101})
        run.scan.SetProgress(outside);
    EXPECT_EQ(run.host.progressPosition, 42);
    EXPECT_EQ(run.host.progressCaption, "Status: 42%");
    EXPECT_EQ(run.host.applicationTitle, "42% - Zwirnel");
}

}  // namespace
}  // namespace zwirnel
