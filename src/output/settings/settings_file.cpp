#include "output/settings/settings_file.h"

#include "output/settings/settings_keys.h"

#include <utility>

namespace zwirnel {

using namespace settings_keys;

std::unique_ptr<QSettings> OpenZwirnelSettings()
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QStringLiteral("Q57"), QStringLiteral("Zwirnel"));
    // Only the user's own settings of this program: values from the organisation's or the
    // system's files would come back after every deletion.
    settings->setFallbacksEnabled(false);
    return settings;
}

void ForEachSettingsPart(QSettings& settings, const SettingsParts& parts)
{
    parts.Main();
    for (const auto& [group, part] :
         {std::pair(kExportGroup, &parts.Export), std::pair(kColorsGroup, &parts.Colors),
          std::pair(kStatusGroup, &parts.Status), std::pair(kFilterGroup, &parts.Filter)}) {
        settings.beginGroup(QString::fromLatin1(group));
        (*part)();
        settings.endGroup();
    }
}

}  // namespace zwirnel
