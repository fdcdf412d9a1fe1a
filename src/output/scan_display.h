#pragma once

#include "scan/scan_host.h"

#include <cstdint>
#include <string>

namespace zwirnel {

inline constexpr const char* kOutOfRoomMessage =
    "Zu viele Dateien oder Ordner für eine Suche. Die Suche wurde abgebrochen.";

// Shows a scan as the progress window and the main window do: turns the engine's events
// into the texts, the bar, the buttons and the window changes that a front end supplies.
class ScanDisplay : public ScanHost {
public:
    void ScanStarted() override;
    void WalkFinished(std::int32_t found) override;
    void ScanProgressed(const ScanProgress& progress) override;
    void ScanFinished(ScanEnd end) override;
    void ScanOver() override;

    // The bar, the progress window's caption and the application title; only for 0 to 100.
    void SetProgress(std::int32_t percent);

protected:
    // The progress window.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetTimeText(const std::string& text) = 0;
    virtual void SetFileOneText(const std::string& text) = 0;
    virtual void SetFileTwoText(const std::string& text) = 0;
    virtual int ProgressPosition() const = 0;
    virtual void SetProgressPosition(int percent) = 0;
    virtual void SetProgressCaption(const std::string& caption) = 0;
    // Running: Stop and Pause enabled, "Schließen" disabled; the other way round otherwise.
    virtual void EnableScanButtons(bool running) = 0;
    virtual void ShowProgressWindow() = 0;
    // The main window and the application.
    virtual void SetApplicationTitle(const std::string& title) = 0;
    // Busy: the main window hidden and disabled; otherwise shown in its normal state and enabled.
    virtual void SetMainWindowBusy(bool busy) = 0;
    virtual void StatusbarClear() = 0;
    virtual void StatusbarFill() = 0;
    virtual void RestoreApplication() = 0;

private:
    // Between "started" and "over": the windows are the scan's.
    bool scanShown_ = false;
};

}  // namespace zwirnel
