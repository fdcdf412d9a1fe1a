#pragma once

#include "output/settings/settings_store.h"
#include "output/settings/stored_file.h"
#include "ui/app/start_windows.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/program_harness.h"

#include <QCoreApplication>

#include <memory>

namespace zwirnel::test {

// Runs of the program, one set of start windows each; every test starts without settings.
class SettingsRunTest : public testing::Test {
protected:
    SettingsRunTest() { DeleteSettings(); }
    ~SettingsRunTest() override { DeleteSettings(); }

    // The windows of one run, the main window shown as at start-up.
    std::unique_ptr<StartWindows> Start()
    {
        auto windows = std::make_unique<StartWindows>(platform);
        windows->MainForm->show();
        QCoreApplication::processEvents();
        return windows;
    }

    FastClockPlatform platform;
};

}  // namespace zwirnel::test
