#pragma once

#include "output/settings/settings_file.h"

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

}  // namespace zwirnel::test
