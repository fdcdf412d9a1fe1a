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
    // The second pause runs across the wrap of the 32-bit tick counter.
    struct Pause {
        std::uint32_t start;
        std::uint32_t length;
    };
    const Pause pauses[] = {{1000, 10000}, {0xFFFFF000U, 0x2000}};
    std::int32_t expected = 0;
    for (const Pause& pause : pauses) {
        run.platform.now = pause.start;
        form.PauseClick();
        EXPECT_EQ(run.scan.FPaused, 1);
        EXPECT_EQ(run.scan.FPauseStart, pause.start);
        EXPECT_EQ(PauseCaption(), "Fortsetzen");
        run.platform.now += pause.length;
        form.PauseClick();
        expected += static_cast<std::int32_t>(pause.length);
        EXPECT_EQ(run.scan.FPaused, 0);
        EXPECT_EQ(run.scan.FPausedTotal, expected);
        EXPECT_EQ(PauseCaption(), "Pause");
    }
}

TEST_F(StatusFormTest, StopWhilePausedLeavesThePauseUncounted)
{
    run.scan.FStopped = 0;
    form.PauseClick();
    run.platform.now += 3000;
    form.StopClick();
    EXPECT_EQ(run.scan.FStopped, 1);
    EXPECT_EQ(run.scan.FPaused, 0);
    EXPECT_EQ(run.scan.FPausedTotal, 0);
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

    RestoreApplication();
    EXPECT_FALSE(ApplicationMinimized());
    EXPECT_FALSE(mainWindow.isMinimized());
    EXPECT_FALSE(form.isMinimized());
}

}  // namespace
}  // namespace zwirnel
