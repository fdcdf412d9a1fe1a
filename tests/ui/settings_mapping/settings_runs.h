#pragma once

#include "common/shell/answer_modal.h"
#include "common/shell/message_box.h"
#include "output/settings/settings_store.h"
#include "output/settings/stored_file.h"
#include "ui/app/start_windows.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/program_harness.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace zwirnel::test {

// Every message box shown while it lives, read and then answered with OK.
class MessageBoxesAnsweredOk {
public:
    MessageBoxesAnsweredOk()
        : answerer_([this](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              seen_.push_back(Read(*box));
              box->done(kIdOk);
          })
    {
    }
    const std::vector<SeenMessageBox>& Seen() const { return seen_; }

private:
    std::vector<SeenMessageBox> seen_;
    ModalAnswerer answerer_;
};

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
