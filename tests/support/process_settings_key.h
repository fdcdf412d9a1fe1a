#pragma once

#ifdef _WIN32

#include "output/settings/settings_file.h"

#include <QString>

namespace zwirnel::test {

// For as long as it lives, the program's settings are kept in a registry key of this process
// alone, HKEY_CURRENT_USER\Software\ZwirnelTests\<process id>\Zwirnel, and that key goes with it:
// tests run side by side, and would otherwise all share the user's own key.
class ProcessSettingsKey {
public:
    ProcessSettingsKey();
    ~ProcessSettingsKey();
    ProcessSettingsKey(const ProcessSettingsKey&) = delete;
    ProcessSettingsKey& operator=(const ProcessSettingsKey&) = delete;

private:
    QString organisation_;
    ScopedSettingsPlace place_;
};

// The first part of every test process's organisation, "ZwirnelTests\\".
QString TestOrganisationPrefix();

// Makes the organisation's key one that keeps no key below it for good, so that the settings
// cannot be written, until the object is destroyed; the organisation's key is then removed.
class UnwritableSettingsKey {
public:
    UnwritableSettingsKey();
    ~UnwritableSettingsKey();
    UnwritableSettingsKey(const UnwritableSettingsKey&) = delete;
    UnwritableSettingsKey& operator=(const UnwritableSettingsKey&) = delete;
};

// True when the key below HKEY_CURRENT_USER is there. Looking does not make it, as opening it
// through QSettings would.
bool RegistryKeyExists(const QString& subKey);

}  // namespace zwirnel::test

#endif
