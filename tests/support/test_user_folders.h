#pragma once

#include "support/process_settings_key.h"

#include <QTemporaryDir>

namespace zwirnel::test {

// For as long as it lives, every per-user folder (settings, caches, data, state) points into
// one temporary folder, and on Windows the settings go to a registry key of the process's
// own, so that no test reads or writes the real user's files or settings; window tests also
// get Qt's offscreen platform unless one is chosen.
class TestUserFolders {
public:
    TestUserFolders();
    bool Ready() const { return home_.isValid(); }

private:
    QTemporaryDir home_;
#ifdef _WIN32
    ProcessSettingsKey settingsKey_;
#endif
};

}  // namespace zwirnel::test
