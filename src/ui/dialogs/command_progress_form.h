#pragma once

#include "ui/dialogs/progress_window_parts.h"
#include "ui/dialogs/sub_form.h"

#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;

namespace zwirnel {

// The progress window of a command that changes many files: what it does, the elapsed time,
// the percentage, how many files are done and the one at hand, and "Stop", which lets the
// command end after the current file. Closing the window stops the command as well.
class TCommandProgressForm : public TTntSubForm, public ProgressWindowTop {
public:
    explicit TCommandProgressForm(QWidget* parent);

    QLabel *CountLabel, *CountLabelContent, *FileLabel, *FileLabelContent;
    QPushButton* StopButton;

    // A command with `caption` (the window's title before its percentage) begins; `activity`
    // says what it does, "Lösche Dateien...".
    void Begin(const QString& caption, const QString& activity);
    // `done` of `total` files are behind the command, `file` is the next; `elapsedSeconds`
    // since it began.
    void ShowProgress(std::int64_t done, std::int64_t total, const QString& file, std::int32_t elapsedSeconds);
    bool StopRequested() const { return stopRequested_; }

    void StopClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceValueLabels();

    QString caption_;
    bool stopRequested_ = false;
};

}  // namespace zwirnel
