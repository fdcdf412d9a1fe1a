/*
 * Fills and lays out the progress window of a running command. Begin resets everything left from
 * the previous command and stores the caption from which ShowProgress builds each title, so it has
 * to come first. Stopping is only a flag: the button and closing the window both set it through
 * StopClick, and the command has to ask StopRequested.
 */
#include "ui/dialogs/command_progress_form.h"

#include "common/text_forms.h"
#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/progress_window_parts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zwirnel {

TCommandProgressForm::TCommandProgressForm(QWidget* parent)
    : TTntSubForm(parent), ProgressWindowTop(*this, "Dateien:")
{
    setObjectName("CommandProgressForm");
    CountLabel = MakeLabel(GroupBox, "Erledigt:", 12, 24);
    FileLabel = MakeLabel(GroupBox, "Datei:", 12, 47);
    CountLabelContent = MakeLabel(GroupBox, "...", 60, 24);
    FileLabelContent = MakeLabel(GroupBox, "...", 60, 47);

    StopButton = MakeProgressButton(this, "Stop", 155);
    connect(StopButton, &QPushButton::clicked, this, &TCommandProgressForm::StopClick);

    PlaceValueLabels();
    CenterOnPrimaryScreen(*this);
}

void TCommandProgressForm::Begin(const QString& caption, const QString& activity)
{
    caption_ = caption;
    // The window can serve several commands, so a stop of the last one must not end the new one.
    stopRequested_ = false;
    StopButton->setEnabled(true);
    setWindowTitle(caption_);
    StatusLabelContent->setText(activity);
    TimeLabelContent->setText(QStringLiteral("..."));
    CountLabelContent->setText(QStringLiteral("..."));
    FileLabelContent->setText(QStringLiteral("..."));
    ProgressBar->setValue(0);
}

void TCommandProgressForm::ShowProgress(std::int64_t done, std::int64_t total, const QString& file,
                                        std::int32_t elapsedSeconds)
{
    // Rounded down, so 199 of 200 files show 99 and only the last one brings 100; a total of zero
    // gives 0 instead of a division by zero.
    const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    ProgressBar->setValue(percent);
    setWindowTitle(caption_ + QStringLiteral(": ") + QString::number(percent) + QStringLiteral("%"));
    TimeLabelContent->setText(QString::fromStdString(FormatDuration(elapsedSeconds)));
    CountLabelContent->setText(QString::fromStdString(FormatCount(done)) + QStringLiteral(" von ") +
                               QString::fromStdString(FormatCount(total)));
    // The end of a long path tells the file; its beginning is the same for most of them.
    FileLabelContent->setText(
        FileLabelContent->fontMetrics().elidedText(file, Qt::ElideMiddle, FileLabelContent->width()));
}

void TCommandProgressForm::StopClick()
{
    stopRequested_ = true;
    // Stays off until the next Begin, which shows that the request has been taken.
    StopButton->setEnabled(false);
}

// Closing hides the window and never leaves the command running behind it.
void TCommandProgressForm::closeEvent(QCloseEvent* event)
{
    StopClick();
    event->accept();
}

void TCommandProgressForm::changeEvent(QEvent* event)
{
    TTntSubForm::changeEvent(event);
    // Another font changes the label widths, and with them where the values start.
    if (event->type() == QEvent::FontChange)
        PlaceValueLabels();
}

void TCommandProgressForm::showEvent(QShowEvent* event)
{
    TTntSubForm::showEvent(event);
    PlaceValueLabels();
}

void TCommandProgressForm::PlaceValueLabels()
{
    PlaceTopValues();
    FileLabel->adjustSize();
    PlaceRightOf(CountLabel, CountLabelContent, 10);
    // Takes its left edge from the count's value, so that one must be placed first.
    FileLabelContent->move(CountLabelContent->x(), FileLabelContent->y());
    // Each value reaches to 12 pixels before the box's right edge; ShowProgress shortens the
    // file's path to this width.
    for (QLabel* value : {CountLabelContent, FileLabelContent})
        value->resize(GroupBox->width() - 12 - value->x(), 18);
}

}  // namespace zwirnel
