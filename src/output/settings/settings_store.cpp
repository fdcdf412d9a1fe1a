#include "output/settings/settings_store.h"

#include "output/settings/settings_file.h"
#include "output/settings/settings_keys.h"
#include "output/settings/settings_values.h"

#include <QFile>

namespace zwirnel {

using namespace settings_keys;

namespace {

// Every value of the record with its name, group by group in the order in which they are
// read; `values` is the record, const or not.
template <class Values, class Visit>
SettingsParts EachValue(Values& values, Visit visit)
{
    return {[&values, visit] {
                visit(kSaveSettings, values.Main.SaveSettings);
                visit(kWidth, values.Main.Width);
                visit(kHeight, values.Main.Height);
                visit(kLeft, values.Main.Left);
                visit(kTop, values.Main.Top);
                visit(kWindowState, values.Main.WindowState);
                visit(kGridPositions, values.Main.GridPositions);
                visit(kLastDir, values.Main.LastDir);
                visit(kSearchPage, values.Main.SearchPage);
                visit(kUseTrash, values.Main.UseTrash);
                visit(kProtectedDirs, values.Main.ProtectedDirs);
                visit(kCheckedDirs, values.Main.CheckedDirs);
                visit(kIsolateFolders, values.Main.IsolateFolders);
                visit(kUniqueFiles, values.Main.UniqueFiles);
                visit(kWasteOrder, values.Main.WasteOrder);
                visit(kSameFolders, values.Main.SameFolders);
                visit(kPreview, values.Main.Preview);
                visit(kPreviewWidth, values.Main.PreviewWidth);
            },
            [&values, visit] {
                visit(kTitle, values.Export.Title);
                visit(kW3C, values.Export.W3C);
                visit(kProtected, values.Export.Protected);
                visit(kSummary, values.Export.Summary);
            },
            [&values, visit] {
                visit(kProtected, values.Colors.Protected);
                visit(kDuplicate, values.Colors.Duplicate);
                visit(kGroup, values.Colors.Group);
                visit(kProtectedFolder, values.Colors.ProtectedFolder);
            },
            [&values, visit] {
                visit(kLeft, values.Status.Left);
                visit(kTop, values.Status.Top);
            },
            [&values, visit] {
                visit(kMinSize, values.Filter.MinSize);
                visit(kMinSizeUnit, values.Filter.MinSizeUnit);
                visit(kExclude, values.Filter.Exclude);
            }};
}

// Puts what `stored` holds into `value`; the problem of a value of another type.
template <class T>
Outcome<> Take(std::optional<T>& value, const StoredValue<T>& stored)
{
    if (!stored)
        return Problem{stored.Why()};
    value = *stored;
    return {};
}

// Each type of value as the store reads it and the form it is written in.
Outcome<> ReadValue(const QSettings& settings, const QString& name, std::optional<int>& value)
{
    return Take(value, ReadInteger(settings, name));
}
Outcome<> ReadValue(const QSettings& settings, const QString& name, std::optional<bool>& value)
{
    return Take(value, ReadSwitch(settings, name));
}
Outcome<> ReadValue(const QSettings& settings, const QString& name, std::optional<QString>& value)
{
    return Take(value, ReadString(settings, name));
}
Outcome<> ReadValue(const QSettings& settings, const QString& name, std::optional<std::string>& value)
{
    return Take(value, ReadPath(settings, name));
}
Outcome<> ReadValue(const QSettings& settings, const QString& name,
                    std::optional<std::vector<std::string>>& value)
{
    return Take(value, ReadPathList(settings, name));
}
Outcome<> ReadValue(const QSettings& settings, const QString& name, std::optional<Rgb>& value)
{
    std::optional<int> number;
    if (Outcome<> read = Take(number, ReadInteger(settings, name)); !read)
        return read;
    value = number ? std::optional(ValueToRgb(*number)) : std::nullopt;
    return {};
}

QVariant StoredForm(int number)
{
    return number;
}
QVariant StoredForm(bool on)
{
    return on ? 1 : 0;
}
QVariant StoredForm(const QString& text)
{
    return text;
}
QVariant StoredForm(const std::string& path)
{
    return PathValue(path);
}
QVariant StoredForm(const std::vector<std::string>& paths)
{
    return PathListValue(paths);
}
QVariant StoredForm(Rgb color)
{
    return RgbToValue(color);
}

}  // namespace

PartialRead<StoredSettings> ReadStoredSettings()
{
    const auto settings = OpenZwirnelSettings();
    PartialRead<StoredSettings> read;
    // Each value is taken as soon as it is read, so that a wrong value further on keeps it;
    // the values after a wrong one are not read.
    ForEachSettingsPart(*settings, EachValue(read.Read, [&](const char* name, auto& value) {
        if (read.Complete)
            read.Complete = ReadValue(*settings, QString::fromLatin1(name), value);
    }));
    return read;
}

namespace {

// The problem of a store that did not take every value: its file's or key's name.
Outcome<> Written(const QSettings& settings)
{
    if (settings.status() == QSettings::AccessError)
        return Problem{settings.fileName().toStdString()};
    return {};
}

}  // namespace

Outcome<> WriteStoredSettings(const StoredSettings& values)
{
    const auto settings = OpenZwirnelSettings();
    // Only the values the record holds.
    ForEachSettingsPart(*settings, EachValue(values, [&](const char* name, const auto& value) {
        if (value)
            settings->setValue(QString::fromLatin1(name), StoredForm(*value));
    }));
    settings->sync();
    return Written(*settings);
}

namespace {

void Remove(const std::unique_ptr<QSettings>& settings)
{
    settings->clear();
    settings->sync();
    // Nothing of the program's is left behind: a cleared registry key goes, sub-keys and all,
    // with the object that cleared it; a file is removed, even an empty one. The organisation's
    // key or folder stays.
    if (!IsRegistry(*settings))
        QFile::remove(settings->fileName());
}

}  // namespace

void DeleteSettingsButSafety()
{
    Remove(OpenZwirnelSettings());
}

void DeleteSettings()
{
    Remove(OpenZwirnelSettings());
    Remove(OpenSafetySettings());
}

PartialRead<SafetySettings> ReadSafetySettings()
{
    const auto settings = OpenSafetySettings();
    PartialRead<SafetySettings> read;
    read.Complete = ReadValue(*settings, QString::fromLatin1(kUseTrash), read.Read.UseTrash);
    return read;
}

Outcome<> WriteSafetySettings(const SafetySettings& values)
{
    const auto settings = OpenSafetySettings();
    if (values.UseTrash)
        settings->setValue(QString::fromLatin1(kUseTrash), StoredForm(*values.UseTrash));
    settings->sync();
    return Written(*settings);
}

}  // namespace zwirnel
