/*
 * Keeps the last value it was told for each text, caption, position and flag in public fields,
 * where a caller reads it directly. Every setter overwrites, so earlier values are gone. The
 * progress position can also be read back through the interface, and is 0 until one is set.
 */
#pragma once

#include "scan/scan_host.h"

namespace zwirnel {

// A host without windows: it keeps what a window would show, so that callers can read it.
class HeadlessHost : public ScanHost {
public:
    void SetStatusText(const std::string& text) override { statusText = text; }
    void SetTimeText(const std::string& text) override { timeText = text; }
    void SetFileOneText(const std::string& text) override { fileOneText = text; }
    void SetFileTwoText(const std::string& text) override { fileTwoText = text; }
    int ProgressPosition() const override { return progressPosition; }
    // The value is kept as given, without limiting it to 0 to 100.
    void SetProgressPosition(int percent) override { progressPosition = percent; }
    void SetProgressCaption(const std::string& caption) override { progressCaption = caption; }
    void SetApplicationTitle(const std::string& title) override { applicationTitle = title; }
    void EnableScanButtons(bool running) override { scanButtonsRunning = running; }
    // Nothing here sets the flag back to false: it tells whether the window was ever asked for.
    void ShowProgressWindow() override { progressWindowShown = true; }
    void SetMainWindowBusy(bool busy) override { mainWindowBusy = busy; }
    void StatusbarClear() override {}
    void StatusbarFill() override {}
    void ProcessMessages() override {}
    void RestoreApplication() override {}

    std::string statusText;
    std::string timeText;
    std::string fileOneText;
    std::string fileTwoText;
    int progressPosition = 0;
    std::string progressCaption;
    std::string applicationTitle;
    bool scanButtonsRunning = false;
    bool progressWindowShown = false;
    bool mainWindowBusy = false;
};

}  // namespace zwirnel
