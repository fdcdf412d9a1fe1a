#pragma once

#include <QSettings>

#include <functional>
#include <memory>

namespace zwirnel {

// The program's settings: the registry key HKEY_CURRENT_USER\Software\Q57\Zwirnel on Windows,
// $XDG_CONFIG_HOME/Q57/Zwirnel.conf on Linux. Made explicitly rather than from the application's
// names, so that every caller, tests included, reaches the same place.
std::unique_ptr<QSettings> OpenZwirnelSettings();

// What loading and storing do, part by part. The parts run in this order, each with its own
// group current: the program's own values, then "Export", "Colors", "Status" and "Filter".
struct SettingsParts {
    std::function<void()> Main, Export, Colors, Status, Filter;
};
void ForEachSettingsPart(QSettings& settings, const SettingsParts& parts);

}  // namespace zwirnel
