#include "ui/main_window/ticked_commands.h"

#include "cleanup/kept_copy.h"
#include "common/shell/display_name.h"
#include "common/text_forms.h"

#include <algorithm>
#include <cstdint>

namespace zwirnel {

std::vector<TreeNode*> TickedEntries(TScanObject& scan)
{
    PNodeArray entries;
    scan.CollectNodes(entries, nkDuplicate);
    std::vector<TreeNode*> ticked;
    std::ranges::copy_if(entries, std::back_inserter(ticked),
                         [](const TreeNode* entry) { return entry->CheckState == csCheckedNormal; });
    return ticked;
}

QString TickedSummary(const std::vector<TreeNode*>& entries, const char* participle)
{
    std::int64_t bytes = 0;
    for (const TreeNode* entry : entries)
        bytes += entry->data.Size;
    const bool one = entries.size() == 1;
    return QString::fromStdString(FormatCount(static_cast<std::int64_t>(entries.size()))) +
           QString::fromUtf8(one ? " Datei (" : " Dateien (") + QString::fromStdString(FormatSize(bytes)) +
           QString::fromUtf8(one ? ") wird " : ") werden ") + QString::fromUtf8(participle) +
           QStringLiteral(".");
}

QString FailureLine(const TreeNode& entry, cleanup::EntryOutcome outcome)
{
    QString line = DisplayName(cleanup::PathOf(entry));
    if (outcome == cleanup::EntryOutcome::OwnerDiffers)
        line += QStringLiteral(" (Besitzer oder Rechte weichen von der Kopie ab)");
    else if (outcome == cleanup::EntryOutcome::ContentDiffers)
        line += QStringLiteral(" (Inhalt weicht von der Kopie ab)");
    return line + QStringLiteral("\r\n");
}

QString FailureList(const char* participle, const QString& failedPaths)
{
    return QStringLiteral("Folgende Dateien konnten nicht ") + QString::fromUtf8(participle) +
           QStringLiteral(" werden:     \r\n\r\n") + failedPaths;
}

}  // namespace zwirnel
