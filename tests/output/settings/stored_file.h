#pragma once

#include "output/settings/settings_file.h"
#include "support/process_settings_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace zwirnel::test {

// True when the program's settings are stored: their file, or their registry key, is there.
inline bool SettingsStored()
{
#ifdef _WIN32
    const SettingsPlace place = CurrentSettingsPlace();
    return RegistryKeyExists("Software\\" + place.Organisation + '\\' + place.Application);
#else
    return QFileInfo::exists(OpenZwirnelSettings()->fileName());
#endif
}

// True when the organisation's folder, or its registry key, is there.
inline bool OrganisationStored()
{
#ifdef _WIN32
    return RegistryKeyExists("Software\\" + CurrentSettingsPlace().Organisation);
#else
    return QFileInfo(OpenZwirnelSettings()->fileName()).dir().exists();
#endif
}

// True when the settings are the test process's own and no user's.
inline bool SettingsAreTheTestsOwn()
{
#ifdef _WIN32
    return CurrentSettingsPlace().Organisation.startsWith(TestOrganisationPrefix());
#else
    return OpenZwirnelSettings()->fileName().startsWith(QDir::tempPath() + '/');
#endif
}

// The settings cannot be written for as long as this lives: a folder stands where their file
// belongs, or their registry key cannot be made.
#ifdef _WIN32
using UnwritableSettings = UnwritableSettingsKey;
#else
class UnwritableSettings {
public:
    UnwritableSettings() : file_(OpenZwirnelSettings()->fileName())
    {
        QFile::remove(file_);
        QDir().mkpath(file_);
    }
    ~UnwritableSettings() { QDir().rmdir(file_); }
    UnwritableSettings(const UnwritableSettings&) = delete;
    UnwritableSettings& operator=(const UnwritableSettings&) = delete;

private:
    QString file_;
};
#endif

// The settings as they are stored; nothing stored gives no values. QSettings shares what it
// has read of a file within a process, so a file is read from a copy under a name of its own.
// The registry is read afresh every time, but opening a key that is not there would make it.
class StoredFile {
public:
    StoredFile()
    {
#ifdef _WIN32
        settings_ = SettingsStored()
                        ? OpenZwirnelSettings()
                        : std::make_unique<QSettings>(dir_.filePath("none.conf"), QSettings::IniFormat);
#else
        const QString copy = dir_.filePath(QStringLiteral("copy.conf"));
        QFile::copy(OpenZwirnelSettings()->fileName(), copy);
        settings_ = std::make_unique<QSettings>(copy, QSettings::IniFormat);
#endif
    }
    QSettings& operator*() const
    {
        return *settings_;
    }
    QSettings* operator->() const
    {
        return settings_.get();
    }
    QString Text(const QString& key) const
    {
        return settings_->value(key).toString();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace zwirnel::test
