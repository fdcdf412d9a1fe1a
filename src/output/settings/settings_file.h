#pragma once

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zwirnel {

// Where the settings are kept: on Windows the registry key <Organisation>\<Application> below
// HKEY_CURRENT_USER\Software, on Linux the file $XDG_CONFIG_HOME/<Organisation>/<Application>.conf.
struct SettingsPlace {
    QString Organisation;
    QString Application;
};

// The program's own place: "Q57", "Zwirnel".
SettingsPlace ProgramSettingsPlace();
// The program's place, unless another has been put in its stead.
SettingsPlace CurrentSettingsPlace();

// Puts `place` in the stead of the program's own until the object is destroyed. Tests that run
// side by side keep apart so, where they would all share the one registry key of the user.
class ScopedSettingsPlace {
public:
    explicit ScopedSettingsPlace(SettingsPlace place);
    ~ScopedSettingsPlace();
    ScopedSettingsPlace(const ScopedSettingsPlace&) = delete;
    ScopedSettingsPlace& operator=(const ScopedSettingsPlace&) = delete;

private:
    std::optional<SettingsPlace> previous_;
};

// The settings at the current place. Made explicitly rather than from the application's names,
// so that every caller, tests included, reaches the same place.
std::unique_ptr<QSettings> OpenZwirnelSettings();

// The choices that keep files safe, beside the settings at the current place: the key
// <Organisation>\<Application>Safety, or the file of that name. They outlive a run that does
// not keep its settings.
std::unique_ptr<QSettings> OpenSafetySettings();

// True when the settings live in the registry, which keeps every value with a type of its own;
// a file keeps them all as text.
bool IsRegistry(const QSettings& settings);

// What loading and storing do, part by part. The parts run in this order, each with its own
// group current: the program's own values, then "Export", "Colors", "Status" and "Filter".
struct SettingsParts {
    std::function<void()> Main, Export, Colors, Status, Filter;
};
void ForEachSettingsPart(QSettings& settings, const SettingsParts& parts);

}  // namespace zwirnel
