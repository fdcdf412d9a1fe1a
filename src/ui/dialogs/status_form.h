#pragma once

#include "platform/platform.h"
#include "scan/scan_object.h"
#include "ui/dialogs/progress_window_parts.h"
#include "ui/dialogs/sub_form.h"

class QLabel;
class QPushButton;

namespace zwirnel {

// The progress window: what the scan does, the elapsed time, the percentage and the two
// files being compared, with the buttons that pause, resume and stop the scan. The engine
// writes the texts and the bar; the buttons write only the scan's flags and pause bookkeeping.
class TStatusForm : public TTntSubForm, public ProgressWindowTop {
public:
    TStatusForm(TScanObject& scanObject, platform::Platform& platform, QWidget* parent);

    QLabel *FileOneLabel, *FileOneLabelContent, *FileTwoLabel, *FileTwoLabelContent;
    QPushButton *PauseButton, *StopButton, *CancelButton;

    void PauseClick();
    void StopClick();
    void CloseClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Puts the value labels right of their captions, whose widths follow the font.
    void PlaceValueLabels();

    TScanObject& scanObject_;
    platform::Platform& platform_;
};

}  // namespace zwirnel
