#include "ui/main_window/window_scan_host.h"

#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/main_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zwirnel {

void WindowScanHost::SetStatusText(const std::string& text)
{
    statusForm_->StatusLabelContent->setText(QString::fromUtf8(text));
}

void WindowScanHost::SetTimeText(const std::string& text)
{
    statusForm_->TimeLabelContent->setText(QString::fromUtf8(text));
}

void WindowScanHost::SetFileOneText(const std::string& text)
{
    statusForm_->FileOneLabelContent->setText(QString::fromUtf8(text));
}

void WindowScanHost::SetFileTwoText(const std::string& text)
{
    statusForm_->FileTwoLabelContent->setText(QString::fromUtf8(text));
}

int WindowScanHost::ProgressPosition() const
{
    return statusForm_->ProgressBar->value();
}

void WindowScanHost::SetProgressPosition(int percent)
{
    statusForm_->ProgressBar->setValue(percent);
}

void WindowScanHost::SetProgressCaption(const std::string& caption)
{
    statusForm_->setWindowTitle(QString::fromUtf8(caption));
}

void WindowScanHost::SetApplicationTitle(const std::string& title)
{
    mainForm_.SetApplicationTitle(QString::fromUtf8(title));
}

void WindowScanHost::EnableScanButtons(bool running)
{
    statusForm_->PauseButton->setEnabled(running);
    statusForm_->StopButton->setEnabled(running);
    statusForm_->CancelButton->setEnabled(!running);
}

void WindowScanHost::ShowProgressWindow()
{
    statusForm_->show();
}

void WindowScanHost::SetMainWindowBusy(bool busy)
{
    mainForm_.SetBusy(busy);
}

// The engine clears the tree right before this and rebuilds it while messages run, so the
// list lets go of the tree here and takes it back once the result is complete. The roots are
// still there at this point; the walk uses them up.
void WindowScanHost::StatusbarClear()
{
    mainForm_.ScanBegins();
    mainForm_.DetachResult();
    mainForm_.StatusbarClear();
}

void WindowScanHost::StatusbarFill()
{
    mainForm_.AttachResult();
    mainForm_.StatusbarFill();
}

void WindowScanHost::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void WindowScanHost::RestoreApplication()
{
    if (ApplicationMinimized())
        zwirnel::RestoreApplication();
}

}  // namespace zwirnel
