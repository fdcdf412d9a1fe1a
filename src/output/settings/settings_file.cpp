/*
 * Decides where settings live and opens them there. A process-wide replacement, set by
 * ScopedSettingsPlace, takes precedence over the program's own place, and both the ordinary and
 * the safety settings follow it. ForEachSettingsPart fixes the order and groups used for loading
 * and storing.
 */
#include "output/settings/settings_file.h"

#include "output/settings/settings_keys.h"

#include <optional>
#include <utility>

namespace zwirnel {

using namespace settings_keys;

namespace {

std::optional<SettingsPlace>& Replacement()
{
    static std::optional<SettingsPlace> replacement;
    return replacement;
}

}  // namespace

SettingsPlace ProgramSettingsPlace()
{
    return {QStringLiteral("Q57"), QStringLiteral("Zwirnel")};
}

SettingsPlace CurrentSettingsPlace()
{
    return Replacement().value_or(ProgramSettingsPlace());
}

// Keeps whatever replacement was in force, possibly none, and the destructor puts it back. Nested
// objects therefore have to be destroyed in reverse order.
ScopedSettingsPlace::ScopedSettingsPlace(SettingsPlace place)
    : previous_(std::exchange(Replacement(), std::move(place)))
{
}

ScopedSettingsPlace::~ScopedSettingsPlace()
{
    Replacement() = std::move(previous_);
}

namespace {

std::unique_ptr<QSettings> OpenSettingsAt(const SettingsPlace& place)
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                place.Organisation, place.Application);
    // Only the user's own settings of this program: values from the organisation's or the
    // system's files would come back after every deletion.
    settings->setFallbacksEnabled(false);
    return settings;
}

}  // namespace

std::unique_ptr<QSettings> OpenZwirnelSettings()
{
    return OpenSettingsAt(CurrentSettingsPlace());
}

std::unique_ptr<QSettings> OpenSafetySettings()
{
    SettingsPlace place = CurrentSettingsPlace();
    // `place` is a copy, so the suffix does not alter the current place.
    place.Application += QString::fromLatin1(kSafetySuffix);
    return OpenSettingsAt(place);
}

bool IsRegistry([[maybe_unused]] const QSettings& settings)
{
#ifdef _WIN32
    const QSettings::Format format = settings.format();
    return format == QSettings::NativeFormat || format == QSettings::Registry32Format ||
           format == QSettings::Registry64Format;
#else
    return false;
#endif
}

void ForEachSettingsPart(QSettings& settings, const SettingsParts& parts)
{
    parts.Main();
    // Pointers are paired with the groups because an initializer list would otherwise copy the
    // std::function objects.
    for (const auto& [group, part] :
         {std::pair(kExportGroup, &parts.Export), std::pair(kColorsGroup, &parts.Colors),
          std::pair(kStatusGroup, &parts.Status), std::pair(kFilterGroup, &parts.Filter)}) {
        settings.beginGroup(QString::fromLatin1(group));
        (*part)();
        // Closes the innermost group, so a part that opens a group of its own must close it before
        // returning.
        settings.endGroup();
    }
}

}  // namespace zwirnel
