#pragma once

#include "support/change_step_platform.h"
#include "ui/app/start_windows.h"

#include <QModelIndex>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QTimer>

namespace zwirnel::test {

// The machine's platform with a clock that runs 60 ms per reading, so that the engine lets
// window messages run at every step of a scan and a test can step in at a chosen point, and
// with the commands that change files as ChangeStepPlatform has them.
class FastClockPlatform : public ChangeStepPlatform {
public:
    FastClockPlatform() : ChangeStepPlatform(platform::NativePlatform()) {}

    std::uint64_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    void LowerProcessPriority() override;

private:
    std::atomic<std::uint64_t> now_ = 1000;
};

// The program's windows as the entry routine makes them, with the main window shown.
class ProgramTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    ProgramTest();

    // Through the search dialog, as a person does it: "Suchen...", the folder page, the
    // folder, OK. Returns when the scan is over.
    void ScanThroughDialog(const std::string& folder);
    // Runs `step` each time the scan lets messages run, until it returns true.
    void DuringScan(std::function<bool()> step);

    QModelIndex Row(int row, const QModelIndex& parent = {}) const;
    QString Text(const QModelIndex& index, int column) const;
    void ClickHeader(int column);

    FastClockPlatform platform;
    StartWindows windows{platform};

private:
    std::unique_ptr<QTimer> duringScan_;
};

}  // namespace zwirnel::test
