/*
 * Runs the engine over small temporary folders and checks the result tree, the engine's own
 * counters and flags, and what its host was told. Most tests use ScanRun, which joins a fake
 * platform, a scripted host and a tree to one scan. A test acts in the middle of a scan through
 * onPump, which runs when the engine pumps messages, and sets FStopped or FPaused there as a
 * button would. With msPerTickRead at 60, one reading takes the fake clock past the 50 ms between
 * refreshes, so these callbacks come often. The last tests call Tick and SetProgress with no scan
 * running.
 */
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
    run.tree.AddChild(nullptr)->data.Name = run.tree.KeepName("old result");
    // A percentage left in the title must go even when the scan has nothing to do.
    run.host.applicationTitle = "37% - Zwirnel";
    EXPECT_EQ(run.scan.Scan(), ScanEnd::complete);
    ASSERT_NE(run.tree.GetFirst(), nullptr);
    EXPECT_EQ(run.tree.GetFirst()->data.Name, "old result");
    // FStopped reads 1 here although nobody stopped anything, so the returned ScanEnd, not this
    // flag, tells how a scan ended.
    EXPECT_EQ(run.scan.FStopped, 1);
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_FALSE(run.host.progressWindowShown);
}

TEST(ScanRun, AWalkThatRunsOutOfRoomEndsTheScanEmptyAndSaysSoInHowItEnded)
{
    // Two folders (the root and c) and three files, all alike.
    TempTree fixture({File("a", "same"), File("b", "same"), File("c/d", "same")});
    // Each capacity is short by exactly one: the first lacks room for folder c, the second for the
    // third file.
    for (const WalkCapacity capacity :
         {WalkCapacity{.folders = 1, .files = 3}, WalkCapacity{.folders = 2, .files = 2}}) {
        SCOPED_TRACE(std::to_string(capacity.folders) + " folders, " + std::to_string(capacity.files) +
                     " files");
        test::ScanRun run(capacity);
        // An entry from before, so that the empty tree below shows that the scan cleared it and
        // did not merely add nothing.
        run.tree.AddChild(nullptr)->data.Name = run.tree.KeepName("old result");
        run.Run({fixture.Root()}, fixture.Root());
        EXPECT_EQ(run.end, ScanEnd::outOfRoom);
        EXPECT_EQ(run.tree.GetFirst(), nullptr);
        EXPECT_EQ(run.scan.FStopped, 1);
        EXPECT_EQ(run.scan.FProcessed, 0);
        // The roots do not outlive this ending; another scan needs them set again.
        EXPECT_TRUE(run.scan.FRoots.empty());
        EXPECT_FALSE(run.host.mainWindowBusy);
        EXPECT_FALSE(run.host.scanButtonsRunning);
        EXPECT_EQ(run.host.statusbarFills, 1);
        EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    }
    // Exactly what the fixture needs: the capacities are inclusive, so a walk that just fills them
    // succeeds.
    test::ScanRun roomEnough(WalkCapacity{.folders = 2, .files = 3});
    EXPECT_EQ(roomEnough.Run({fixture.Root()}, fixture.Root()),
              (std::vector<std::string>{"set 4", "  a", "  b", "  c/d"}));
}

TEST(ScanRun, OfEmptyFoldersEndsAtZero)
{
    TempTree fixture({test::Folder("empty")});
    test::ScanRun run;
    run.tree.AddChild(nullptr);
    // The one root is an empty folder, so no path comes back and the base to shorten paths by does
    // not matter.
    EXPECT_TRUE(run.Run({fixture.Path("empty")}, "").empty());
    EXPECT_EQ(run.host.statusText, "0 - Dateien gefunden...");
    // With no candidates the progress stays at 0 and does not jump to 100, although the scan ran
    // to its end.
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
    // "other" has five bytes and the two copies four, so c is counted as found but has no file to
    // be compared with.
    TempTree fixture({File("a", "same"), File("b", "same"), File("c", "other")});
    test::ScanRun run;
    run.host.onPump = [&] { EXPECT_TRUE(run.host.mainWindowBusy); };
    run.Run({fixture.Root()}, fixture.Root());
    // Progress measures the candidates, not the files found: a and b are both done, which makes
    // 100% although three files were found.
    EXPECT_EQ(run.host.progressPosition, 100);
    EXPECT_EQ(run.host.progressCaption, "Status: 100%");
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_EQ(run.host.statusText, "3 - Dateien gefunden...");
    EXPECT_EQ(run.host.fileOneText, "a");
    EXPECT_EQ(run.host.fileTwoText, "b");
    // The sets stand largest first, and the header says so.
    EXPECT_EQ(run.tree.Header.SortColumn, 1);
    EXPECT_EQ(run.tree.Header.SortDirection, sdDescending);
}

// Groups are compared from the smallest size up, the reverse of the order in which a finished tree
// shows its sets. That is why the 1-byte set is the one that survives.
TEST(ScanRun, StopDuringTheComparisonKeepsTheSetsFoundBefore)
{
    TempTree fixture({File("1a", "1"), File("1b", "1"), File("2a", "22"), File("2b", "22"), File("3a", "333"),
                      File("3b", "333")});
    test::ScanRun run;
    run.platform.msPerTickRead = 60;
    run.host.onPump = [&] {
        // FProcessed counts files, not groups: 1a and 1b make 2. The test needs a pump at just
        // this count, hence the clock that makes every refresh due.
        if (run.scan.FProcessed == 2)  // the first group is done, the second one starts
            run.scan.FStopped = 1;
    };
    EXPECT_EQ(run.Run({fixture.Root()}, fixture.Root()), (std::vector<std::string>{"set 1", "  1a", "  1b"}));
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_FALSE(run.host.scanButtonsRunning);
}

// Keeps what the engine tells its host, by name, the figures of the last progress only.
class RecordingHost : public ScanHost {
public:
    void ScanStarted() override { Record("started"); }
    void WalkFinished(std::int32_t found) override { Record("walk finished " + std::to_string(found)); }
    void ScanProgressed(const ScanProgress& progress) override
    {
        // Refreshes come as often as the clock allows; a run of them is one line.
        if (events.empty() || events.back() != "progress")
            Record("progress");
        last = progress;
        // Copied into a string during the call, so the check after the scan does not depend on
        // what `last` still refers to.
        lastNames = std::string(progress.fileOne) + " " + std::string(progress.fileTwo);
    }
    void ScanFinished(ScanEnd end) override
    {
        // Indexed by the value of ScanEnd, so the order must match the enum, and a new value there
        // needs a name here or the index runs past the array.
        const char* const names[] = {"complete", "stopped", "out of room"};
        Record(std::string("finished ") + names[static_cast<int>(end)]);
    }
    void ScanOver() override { Record("over"); }
    void ProcessMessages() override
    {
        if (onPump)
            onPump();
    }

    std::vector<std::string> events;
    ScanProgress last;
    std::string lastNames;
    std::function<void()> onPump;

private:
    void Record(std::string event) { events.push_back(std::move(event)); }
};

TEST(ScanRun, TellsTheHostItsStartItsProgressAndHowItEnded)
{
    TempTree fixture({File("a", "same"), File("b", "same"), File("c", "other")});
    struct Case {
        const char* name;
        bool stopWhileComparing;
        WalkCapacity capacity;
        ScanEnd end;
        std::vector<std::string> events;
    };
    // A walk that runs out of room reports no "walk finished". In all three cases one more
    // progress follows the "finished" event, and "over" comes last.
    const Case cases[] = {
        {"complete", false, {}, ScanEnd::complete,
         {"started", "walk finished 3", "progress", "finished complete", "progress", "over"}},
        {"stopped", true, {}, ScanEnd::stopped,
         {"started", "walk finished 3", "progress", "finished stopped", "progress", "over"}},
        {"out of room", false, {.folders = 1, .files = 2}, ScanEnd::outOfRoom,
         {"started", "finished out of room", "progress", "over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakePlatform platform;
        platform.msPerTickRead = 60;  // every Tick refreshes
        RecordingHost host;
        ResultTree tree;
        TScanObject scan(platform, host, c.capacity);
        scan.SetTree(&tree);
        if (c.stopWhileComparing)
            host.onPump = [&] {
                // Candidates are known only after the walk, so this stop falls into the comparison
                // and "walk finished" is still reported.
                if (scan.FCandidates > 0)
                    scan.FStopped = 1;
            };
        scan.FRoots = {fixture.Root()};
        EXPECT_EQ(scan.Scan(), c.end);
        // How often the walk refreshes depends on how long it takes.
        if (host.events.size() > 1 && host.events[1] == "progress")
            host.events.erase(host.events.begin() + 1);
        // Removing one entry was enough, since Record is skipped for a repeated progress and a
        // whole run of refreshes leaves a single line.
        EXPECT_EQ(host.events, c.events);
        if (c.end == ScanEnd::complete) {
            EXPECT_EQ(host.last.found, 3);
            EXPECT_EQ(host.last.candidates, 2);
            EXPECT_EQ(host.last.processed, 2);
            EXPECT_EQ(host.last.Percent(), 100);
            EXPECT_EQ(host.lastNames, "a b");
        }
    }

    test::FakePlatform platform;
    RecordingHost host;
    ResultTree tree;
    TScanObject withoutRoots(platform, host);
    withoutRoots.SetTree(&tree);
    EXPECT_EQ(withoutRoots.Scan(), ScanEnd::complete);
    // Without roots the host hears neither a start nor a finish, only "over", so cleanup that must
    // happen after every call belongs there.
    EXPECT_EQ(host.events, std::vector<std::string>{"over"});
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
        // Real time, unlike the fake clock: it keeps the workers busy long enough for pumps to
        // come in between.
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
    // Also marks the phase: -1 until the reads have been counted during the pause, so the callback
    // pauses once, counts once, resumes, and stops at a later pump.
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
            // Reads under way when the pause began take about 20 ms each and have had 300 ms to
            // end, so from here the count must stand still.
            readsWhenHeld = run.platform.reads;
            // This blocks the scanning thread inside its pump while the workers stay free to run;
            // a pause that held only the scanning thread would show up as new reads.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(run.platform.reads, readsWhenHeld) << "reading went on while paused";
            run.scan.FPaused = 0;
        } else if (run.scan.FPaused == 0 && readsWhenHeld >= 0) {
            run.scan.FStopped = 1;
            stoppedAt = Clock::now();
        }
    };
    const auto shape = run.Run({slow.fixture->Root()}, slow.fixture->Root());
    // An untouched stoppedAt means the callback did not get as far as stopping, and the time limit
    // below would then measure nothing.
    ASSERT_NE(stoppedAt, Clock::time_point{}) << "the scan ended before it could be stopped";
    EXPECT_LT(Clock::now() - stoppedAt, std::chrono::milliseconds(1500));
    EXPECT_TRUE(shape.empty());  // the one group was under comparison
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
}

// The first value that 32 bits cannot hold. The 1 is widened before the shift, because shifting a
// 32-bit int by 32 is undefined.
constexpr std::uint64_t kTwoTo32 = std::uint64_t{1} << 32;

TEST(ScanRun, TimeSpentPausedIsNotCounted)
{
    TempTree fixture({File("a", "same"), File("b", "same")});
    // The second scan starts shortly before the clock passes 2^32 milliseconds, where a
    // 32-bit tick count wraps, and pauses across that point.
    struct Start {
        std::uint64_t start;
        bool pauseAcrossTwoTo32;
    };
    // Starting 2000 ms before the wrap and pausing for over 5000 ms puts the wrap inside the
    // pause.
    for (const auto [start, pauseAcrossTwoTo32] : {Start{1000, false}, Start{kTwoTo32 - 2000, true}}) {
        SCOPED_TRACE("clock at " + std::to_string(start));
        test::ScanRun run;
        run.platform.now = start;
        run.platform.msPerTickRead = 60;
        std::string timeWhenPaused;
        int pumpsWhilePaused = 0;
        run.host.onPump = [&] {
            // The total is above zero once the pause has been added up, so this branch cannot
            // pause a second time.
            if (run.scan.FCandidates > 0 && run.scan.FPausedTotal == 0 && run.scan.FPaused == 0) {
                run.scan.FPaused = 1;  // as the Pause button does
                // Taken from `now` directly, because asking the platform for the time would move
                // the clock by another 60 ms.
                run.scan.FPauseStart = run.platform.now;
                timeWhenPaused = run.host.timeText;
            } else if (run.scan.FPaused == 1 && run.platform.now - run.scan.FPauseStart > 5000) {
                EXPECT_EQ(run.host.timeText, timeWhenPaused);
                // Whoever resumes must add the pause to the total before clearing FPaused;
                // otherwise the engine would count those 5 seconds as scanning.
                run.scan.FPausedTotal += run.platform.now - run.scan.FPauseStart;
                run.scan.FPaused = 0;
            } else if (run.scan.FPaused == 1) {
                ++pumpsWhilePaused;
            }
        };
        run.Run({fixture.Root()}, fixture.Root());
        EXPECT_GT(run.scan.FPausedTotal, 5000u);
        // The pause ends at the first pump past 5000 ms, and a pass takes about 90 ms, so the
        // overshoot stays well below 200.
        EXPECT_LT(run.scan.FPausedTotal, 5200u);
        // 5000 ms at 30 ms of sleep and 60 ms of clock reading a pass: a pump each pass.
        EXPECT_GE(pumpsWhilePaused, 50);
        EXPECT_EQ(run.scan.FElapsed, 0);
        EXPECT_EQ(run.host.timeText, "00:00:00");
        EXPECT_EQ(run.scan.CountNodes(nkDuplicate), 2);
        if (pauseAcrossTwoTo32) {
            // These two confirm that the pause really began before the wrap and ended after it.
            EXPECT_LT(run.scan.FPauseStart, kTwoTo32);
            EXPECT_GT(run.scan.FPauseStart + run.scan.FPausedTotal, kTwoTo32);
        }
    }
}

TEST(ScanRun, TickRefreshesAndCountsTimeRightPastTwoTo32Milliseconds)
{
    test::ScanRun run;
    run.scan.FStartTick = kTwoTo32 - 70;
    struct Step {
        std::uint64_t now;
        std::uint64_t pausedTotal;
        int pumps;  // after the Tick at `now`
        const char* time;
    };
    // The time shown is now minus start minus pauses, in whole seconds: 4930 + 70 = 5000 ms gives
    // 5 s, 4990 + 70 - 2000 = 3060 ms gives 3 s, and 3,602,000 - 2000 ms gives one hour.
    const Step steps[] = {
        {kTwoTo32 - 70, 0, 1, "00:00:00"},      {kTwoTo32 - 20, 0, 1, "00:00:00"},  // 50 ms later: not yet
        {kTwoTo32 + 5, 0, 2, "00:00:00"},  // a 32-bit count would read 5 here and wait 49.7 days
        {kTwoTo32 + 56, 0, 3, "00:00:00"},      {kTwoTo32 + 4930, 0, 4, "00:00:05"},
        {kTwoTo32 + 4990, 2000, 5, "00:00:03"}, {kTwoTo32 - 70 + 3'602'000, 2000, 6, "01:00:00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("at " + std::to_string(step.now));
        run.platform.now = step.now;
        run.scan.FPausedTotal = step.pausedTotal;
        run.scan.Tick();
        EXPECT_EQ(run.host.pumps, step.pumps);
        EXPECT_EQ(run.host.timeText, step.time);
    }
}

TEST(ScanRun, TickRefreshesAtMostEvery50ms)
{
    test::ScanRun run;
    run.scan.FStartTick = run.platform.now;
    // Zero lies before any clock value used here, so the first Tick is due at once.
    run.scan.FNextUpdate = 0;
    run.scan.Tick();
    run.platform.now += 50;
    run.scan.Tick();  // exactly 50 ms later: not yet
    EXPECT_EQ(run.host.pumps, 1);
    // The clock started at 1000: the refresh there makes 1050 too early and 1051 the first moment
    // that counts.
    run.platform.now += 1;
    run.scan.Tick();
    EXPECT_EQ(run.host.pumps, 2);
}

TEST(ScanRun, SetProgressIgnoresValuesOutsideZeroToHundred)
{
    test::ScanRun run;
    run.host.SetProgress(42);
    for (const int outside : {-1, 101})
        run.host.SetProgress(outside);
    // Position, caption and title all come from the one SetProgress call, so a rejected value must
    // leave all three at 42.
    EXPECT_EQ(run.host.progressPosition, 42);
    EXPECT_EQ(run.host.progressCaption, "Status: 42%");
    EXPECT_EQ(run.host.applicationTitle, "42% - Zwirnel");
}

}  // namespace
}  // namespace zwirnel
