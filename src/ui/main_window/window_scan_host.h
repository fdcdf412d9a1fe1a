#pragma once

#include "output/scan_display.h"

namespace zwirnel {

class TMainForm;
class TStatusForm;

// A scan on the progress window and the main window.
class WindowScanHost : public ScanDisplay {
public:
    explicit WindowScanHost(TMainForm& mainForm) : mainForm_(mainForm) {}

    // The progress window is created after the main window and its engine.
    void SetStatusForm(TStatusForm* statusForm) { statusForm_ = statusForm; }

    void ProcessMessages() override;

private:
    void SetStatusText(const std::string& text) override;
    void SetTimeText(const std::string& text) override;
    void SetFileOneText(const std::string& text) override;
    void SetFileTwoText(const std::string& text) override;
    int ProgressPosition() const override;
    void SetProgressPosition(int percent) override;
    void SetProgressCaption(const std::string& caption) override;
    void SetApplicationTitle(const std::string& title) override;
    void EnableScanButtons(bool running) override;
    void ShowProgressWindow() override;
    void SetMainWindowBusy(bool busy) override;
    void StatusbarClear() override;
    void StatusbarFill() override;
    void RestoreApplication() override;

    TMainForm& mainForm_;
    TStatusForm* statusForm_ = nullptr;
};

}  // namespace zwirnel
