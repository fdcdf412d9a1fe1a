/*
 * Translates scan events into calls on the abstract window methods, which a front end implements.
 * A scan runs from ScanStarted through progress to ScanFinished, and ScanOver gives the main
 * window back. The percentage last shown is not stored here but read back from the bar.
 */
#include "output/scan_display.h"

#include "common/application_title.h"
#include "common/text_forms.h"

namespace zwirnel {

void ScanDisplay::ScanStarted()
{
    scanShown_ = true;
    SetProgress(0);
    StatusbarClear();
    SetFileTwoText("...");
    SetProgressPosition(0);
    EnableScanButtons(true);
    ShowProgressWindow();
    SetMainWindowBusy(true);
    SetStatusText("Suche Dateien...");
}

void ScanDisplay::WalkFinished(std::int32_t found)
{
    SetStatusText(FormatCount(found) + " - Dateien gefunden...");
}

void ScanDisplay::ScanProgressed(const ScanProgress& progress)
{
    SetTimeText(FormatDuration(progress.elapsed));
    // Caption and title change only when the percentage differs from the bar's, while the time and
    // file texts follow every event.
    if (progress.Percent() != ProgressPosition())
        SetProgress(progress.Percent());
    SetFileOneText(std::string(progress.fileOne));
    SetFileTwoText(std::string(progress.fileTwo));
}

void ScanDisplay::ScanFinished(ScanEnd end)
{
    // The status line keeps the walk's count otherwise; a stopped scan's result is not all
    // there is.
    if (end == ScanEnd::stopped)
        SetStatusText("Suche abgebrochen");
    EnableScanButtons(false);
    StatusbarFill();
}

void ScanDisplay::ScanOver()
{
    // Without a preceding ScanStarted there are no windows to restore, but the title is reset
    // either way.
    if (scanShown_) {
        SetMainWindowBusy(false);
        // The progress window minimises the whole application.
        RestoreApplication();
        scanShown_ = false;
    }
    SetApplicationTitle(kApplicationTitle);
}

void ScanDisplay::SetProgress(std::int32_t percent)
{
    if (percent < 0 || percent > 100)
        return;
    SetProgressPosition(percent);
    SetProgressCaption("Status: " + std::to_string(percent) + "%");
    SetApplicationTitle(std::to_string(percent) + "% - " + kApplicationTitle);
}

}  // namespace zwirnel
