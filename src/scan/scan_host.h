#pragma once

#include <string>

namespace zwirnel {

// What the engine needs of the windows during a scan: the progress window's texts, bar and
// buttons, the main window's status bar and visibility, the application title, and a way
// to let pending window messages run. The desktop program implements it with its windows;
// the CLI and the tests implement it without any.
class ScanHost {
public:
    virtual ~ScanHost() = default;

    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetTimeText(const std::string& text) = 0;
    virtual void SetFileOneText(const std::string& text) = 0;
    virtual void SetFileTwoText(const std::string& text) = 0;
    virtual int ProgressPosition() const = 0;
    virtual void SetProgressPosition(int percent) = 0;
    virtual void SetProgressCaption(const std::string& caption) = 0;
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Running: Stop and Pause enabled, "Schließen" disabled; the other way round otherwise.
    virtual void EnableScanButtons(bool running) = 0;
    virtual void ShowProgressWindow() = 0;
    // Busy: the main window hidden and disabled; otherwise shown in its normal state and enabled.
    virtual void SetMainWindowBusy(bool busy) = 0;
    virtual void StatusbarClear() = 0;
    virtual void StatusbarFill() = 0;
    virtual void ProcessMessages() = 0;
    virtual void RestoreApplication() = 0;
};

}  // namespace zwirnel
