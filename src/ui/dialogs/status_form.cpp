/*
 * Passes clicks in the progress window on to the scan as flags and pause times in the shared scan
 * object. Pausing notes the tick count and resuming adds the span since then to a total, while
 * stopping sets its own flag and clears the pause. The button "Schließen" takes the same path as
 * other ways of closing, through closeEvent, which stops the scan before the window hides. Label
 * places depend on caption widths, so they are worked out at construction and again at each
 * showing and font change.
 */
#include "ui/dialogs/status_form.h"

#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/progress_window_parts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zwirnel {

TStatusForm::TStatusForm(TScanObject& scanObject, platform::Platform& platform, QWidget* parent)
    : TTntSubForm(parent), ProgressWindowTop(*this, "Vergleiche:"), scanObject_(scanObject), platform_(platform)
{
    FileOneLabel = MakeLabel(GroupBox, "1.Datei:", 12, 24);
    FileTwoLabel = MakeLabel(GroupBox, "2.Datei:", 12, 47);
    FileOneLabelContent = MakeLabel(GroupBox, "...", 60, 24);
    FileTwoLabelContent = MakeLabel(GroupBox, "...", 60, 47);
    FileOneLabelContent->resize(310, 18);
    FileTwoLabelContent->resize(310, 18);

    PauseButton = MakeProgressButton(this, "Pause", 16);
    StopButton = MakeProgressButton(this, "Stop", 155);
    CancelButton = MakeProgressButton(this, "Schließen", 293);
    connect(PauseButton, &QPushButton::clicked, this, &TStatusForm::PauseClick);
    connect(StopButton, &QPushButton::clicked, this, &TStatusForm::StopClick);
    connect(CancelButton, &QPushButton::clicked, this, &TStatusForm::CloseClick);

    // Each call puts its second widget right after its first, so the chain from "Schließen" to
    // "Pause" depends on the calls keeping this order.
    setTabOrder(CancelButton, StopButton);
    setTabOrder(StopButton, ProgressBar);
    setTabOrder(ProgressBar, GroupBox);
    setTabOrder(GroupBox, PauseButton);

    // The font set in the base constructor cannot reach this class's changeEvent, so the first
    // placing happens here.
    PlaceValueLabels();
    CenterOnPrimaryScreen(*this);
}

void TStatusForm::PauseClick()
{
    // Flips between 0 and 1, so one button serves both ways: a pause at tick 5000 resumed at 8000
    // adds 3000 to FPausedTotal.
    scanObject_.FPaused ^= 1;
    if (scanObject_.FPaused == 1) {
        scanObject_.FPauseStart = platform_.TickCount();
        PauseButton->setText(QStringLiteral("Fortsetzen"));
    } else {
        scanObject_.FPausedTotal += platform_.TickCount() - scanObject_.FPauseStart;
        PauseButton->setText(QStringLiteral("Pause"));
    }
}

void TStatusForm::StopClick()
{
    scanObject_.FStopped = 1;
    scanObject_.FPaused = 0;
    // The caption follows the cleared flag, since the next click on this button starts a pause
    // again.
    PauseButton->setText(QStringLiteral("Pause"));
}

void TStatusForm::CloseClick()
{
    close();
}

// Closing always succeeds, and never leaves a scan running behind a hidden window.
void TStatusForm::closeEvent(QCloseEvent* event)
{
    StopClick();
    event->accept();
}

// Minimizing is passed on only where this window and the application disagree; a change that
// already matches does nothing.
void TStatusForm::changeEvent(QEvent* event)
{
    TTntSubForm::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        PlaceValueLabels();
    } else if (event->type() == QEvent::WindowStateChange) {
        // The minimize box stands for the whole application; restoring this window from the
        // task bar brings the rest back too.
        if (isMinimized() && !ApplicationMinimized())
            MinimizeApplication();
        else if (!isMinimized() && ApplicationMinimized())
            RestoreApplication();
    }
}

void TStatusForm::showEvent(QShowEvent* event)
{
    TTntSubForm::showEvent(event);
    PlaceValueLabels();
}

void TStatusForm::PlaceValueLabels()
{
    PlaceTopValues();
    FileTwoLabel->adjustSize();
    PlaceRightOf(FileOneLabel, FileOneLabelContent, 10);
    // Takes its x from the first value, which must be placed before it, so both file names start
    // in one column.
    FileTwoLabelContent->move(FileOneLabelContent->x(), FileTwoLabelContent->y());
}

}  // namespace zwirnel
