/*
 * Drives the progress window's pause, stop and close controls against a scan whose clock is a
 * number the tests set, then reads back the scan's pause fields and the button's caption. The
 * fixture builds the scan before the window that refers to it. The last test leaves the scan alone
 * and checks that minimizing this window takes the other windows with it.
 */
#include "ui/dialogs/status_form.h"

#include "dialog_harness.h"
#include "ui/dialogs/application_windows.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace zwirnel {
namespace {

struct StatusFormTest : testing::Test {
    test::DialogScan run;
    TStatusForm form{run.scan, run.platform, nullptr};

    QString PauseCaption() const { return form.PauseButton->text(); }
};

TEST_F(StatusFormTest, PauseAndResumeCountThePausedTime)
{
    // The scan starts 20 s before the clock passes 2^32 ms, where a 32-bit tick count
    // wraps; the second pause runs across that point.
    constexpr std::uint64_t kTwoTo32 = std::uint64_t{1} << 32;
    run.scan.FStartTick = kTwoTo32 - 20'000;
    struct Pause {
        std::uint64_t start;
        std::uint64_t length;
        std::uint64_t total;  // paused after this pause
    };
    // The second pause begins 1 s before the wrap and ends 3 s after it, so its 4000 ms come out
    // right only with 64-bit ticks: 3000 + 4000 = 7000.
    const Pause pauses[] = {{kTwoTo32 - 15'000, 3'000, 3'000}, {kTwoTo32 - 1'000, 4'000, 7'000}};
    for (const Pause& pause : pauses) {
        run.platform.now = pause.start;
        form.PauseClick();
        EXPECT_EQ(run.scan.FPaused, 1);
        EXPECT_EQ(run.scan.FPauseStart, pause.start);
        EXPECT_EQ(PauseCaption(), "Fortsetzen");
        run.platform.now += pause.length;
        form.PauseClick();
        EXPECT_EQ(run.scan.FPaused, 0);
        EXPECT_EQ(run.scan.FPausedTotal, pause.total);
        EXPECT_EQ(PauseCaption(), "Pause");
    }
    // 30 s after the start, 7 s of them paused.
    run.platform.now = kTwoTo32 + 10'000;
    run.scan.Tick();
    EXPECT_EQ(run.scan.FElapsed, 23);
    EXPECT_EQ(run.host.timeText, "00:00:23");
}

TEST_F(StatusFormTest, StopWhilePausedLeavesThePauseUncounted)
{
    // Marks the scan as running, so that the 1 expected below can only come from the stop.
    run.scan.FStopped = 0;
    form.PauseClick();
    run.platform.now += 3000;
    form.StopClick();
    EXPECT_EQ(run.scan.FStopped, 1);
    EXPECT_EQ(run.scan.FPaused, 0);
    // The 3000 ms are dropped: a pause joins the total when it is resumed, not when it is stopped.
    EXPECT_EQ(run.scan.FPausedTotal, 0u);
    EXPECT_EQ(PauseCaption(), "Pause");
}

TEST_F(StatusFormTest, CloseStopsTheScanAndHides)
{
    form.show();
    run.scan.FStopped = 0;
    form.PauseClick();
    form.CancelButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(run.scan.FStopped, 1);
    EXPECT_EQ(run.scan.FPaused, 0);
    EXPECT_EQ(PauseCaption(), "Pause");
}

TEST_F(StatusFormTest, MinimizingMinimizesTheWholeApplication)
{
    QWidget mainWindow;
    mainWindow.show();
    form.show();
    form.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(ApplicationMinimized());
    EXPECT_TRUE(mainWindow.isMinimized());

    // The minimized state belongs to the application, so one call brings back both windows.
    RestoreApplication();
    EXPECT_FALSE(ApplicationMinimized());
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_FALSE(form.isMinimized());
}

}  // namespace
}  // namespace zwirnel
