#pragma once

#include "output/settings/settings.h"
#include "output/settings/settings_file.h"
#include "ui/app/start_windows.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/program_harness.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace zwirnel::test {

// The settings file as it is on disk. QSettings shares what it has read within a process, so
// this reads a copy under a name of its own; no file gives no values.
class StoredFile {
public:
    StoredFile()
    {
        const QString copy = dir_.filePath(QStringLiteral("copy.conf"));
        QFile::copy(OpenZwirnelSettings()->fileName(), copy);
        settings_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
    }
    QSettings& operator*() const { return *settings_; }
    QSettings* operator->() const { return settings_.get(); }
    QString Text(const QString& key) const { return settings_->value(key).toString(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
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
