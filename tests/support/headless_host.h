/*
 * Stands in for the windows of a scan by writing what each display setter is given into a public
 * field. A field holds just the latest value, so a test that cares about a sequence has to read
 * between calls.
 */
#pragma once

#include "output/scan_display.h"

#include <string>

namespace zwirnel::test {

// Shows a scan without windows: it keeps what a window would show, so that tests can read it.
class HeadlessHost : public ScanDisplay {
public:
    void ProcessMessages() override {}

    std::string statusText;
    std::string timeText;
    std::string fileOneText;
    std::string fileTwoText;
    int progressPosition = 0;
    std::string progressCaption;
    std::string applicationTitle;
    bool scanButtonsRunning = false;
    // Goes from false to true and is not set back here, so a reused host needs it cleared by the
    // test.
    bool progressWindowShown = false;
    bool mainWindowBusy = false;

protected:
    void SetStatusText(const std::string& text) override { statusText = text; }
    void SetTimeText(const std::string& text) override { timeText = text; }
    void SetFileOneText(const std::string& text) override { fileOneText = text; }
    void SetFileTwoText(const std::string& text) override { fileTwoText = text; }
    // Reads back the field that SetProgressPosition() stores, so a test can also preset it.
    int ProgressPosition() const override { return progressPosition; }
    void SetProgressPosition(int percent) override { progressPosition = percent; }
    void SetProgressCaption(const std::string& caption) override { progressCaption = caption; }
    void EnableScanButtons(bool running) override { scanButtonsRunning = running; }
    void ShowProgressWindow() override { progressWindowShown = true; }
    void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
    void SetMainWindowBusy(bool busy) override { mainWindowBusy = busy; }
    void StatusbarClear() override {}
    void StatusbarFill() override {}
    void RestoreApplication() override {}
};

}  // namespace zwirnel::test
