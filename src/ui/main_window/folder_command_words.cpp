/*
 * Words the German messages for commands on ticked files and folders: a summary of what is about
 * to happen, and one entry for each folder that was not removed or not linked. The entries share
 * one shape, the folder's path with the reason in brackets and a line end, so a caller can string
 * them together. The summaries carry no final line end.
 */
#include "ui/main_window/folder_command_words.h"

#include "common/shell/display_name.h"
#include "common/text_forms.h"
#include "scan/folder_sets.h"
#include "ui/main_window/ticked_commands.h"

#include <cstdint>

namespace zwirnel {

namespace {

// Exactly one folder takes the singular "wird", any other count "werden"; "Ordner" is the same in
// both.
QString FoldersSummary(const std::vector<TreeNode*>& folders, const char* participle)
{
    std::int64_t bytes = 0;
    for (const TreeNode* folder : folders)
        bytes += folder->data.Size;  // its files added
    return QString::fromStdString(FormatCount(static_cast<std::int64_t>(folders.size()))) +
           QStringLiteral(" Ordner (") + QString::fromStdString(FormatSize(bytes)) +
           QString::fromUtf8(folders.size() == 1 ? ") wird " : ") werden ") + QString::fromUtf8(participle) +
           QStringLiteral(".");
}

QString FolderLine(const TreeNode& folder, const char* reason)
{
    return DisplayName(FolderEntryPath(folder)) + QStringLiteral(" (") + QString::fromUtf8(reason) +
           QStringLiteral(")\r\n");
}

// The kind decides first. Removed and Failed leave the first switch, and the platform's outcome
// picks the words: Failed with NoTrash gives "kein Papierkorb auf diesem Laufwerk", an outcome
// without a case "vom System abgelehnt". A new kind without a case would end up there too. The
// results are string literals, so the pointer stays valid.
const char* ReasonOf(const cleanup::FolderOutcome& outcome)
{
    switch (outcome.kind) {
    case cleanup::FolderOutcomeKind::NotFullyRemoved:
        // The wording with the colon leads into the paths that FolderFailureLine lists below it.
        return outcome.stayed.empty() ? "nicht vollständig entfernt"
                                      : "nicht vollständig entfernt, geblieben ist:";
    case cleanup::FolderOutcomeKind::FilesChanged:
        return "Dateien darin seit der Suche geändert";
    case cleanup::FolderOutcomeKind::NoKeptFolder:
        return "kein anderer Ordner der Gruppe ist vollständig und unverändert";
    case cleanup::FolderOutcomeKind::ContentDiffers:
        return "Inhalt weicht von der Kopie ab";
    case cleanup::FolderOutcomeKind::Protected:
        return "liegt in einem geschützten Ordner oder enthält einen";
    case cleanup::FolderOutcomeKind::Removed:
    case cleanup::FolderOutcomeKind::Failed:
        break;
    }
    switch (outcome.reason) {
    case platform::ChangeOutcome::NoTrash:
        return "kein Papierkorb auf diesem Laufwerk";
    case platform::ChangeOutcome::NotRecorded:
        return "nicht mehr der Ordner der Suche";
    default:
        return "vom System abgelehnt";
    }
}

}  // namespace

QString TickedLines(const std::vector<TreeNode*>& files, const std::vector<TreeNode*>& folders,
                    const char* participle)
{
    // Without folders the text is left to TickedSummary, even when no file is ticked either. With
    // folders alone the file line is dropped, so the message does not open with a line about no
    // files.
    if (folders.empty())
        return TickedSummary(files, participle);
    const QString folderLine = FoldersSummary(folders, participle);
    return files.empty() ? folderLine
                         : TickedSummary(files, participle) + QStringLiteral("\r\n") + folderLine;
}

QString FolderFailureLine(const TreeNode& folder, const cleanup::FolderOutcome& outcome)
{
    QString lines = FolderLine(folder, ReasonOf(outcome));
    // Paths that stayed follow indented, one to a line: two of them make an entry of three lines.
    // With none, the folder's line stands alone.
    for (const std::string& path : outcome.stayed)
        lines += QStringLiteral("    ") + DisplayName(path) + QStringLiteral("\r\n");
    return lines;
}

QString FolderNotLinkedLine(const TreeNode& folder, bool isProtected)
{
    // Protection takes precedence as the reason; the missing link partner is named only for a
    // folder that is not protected.
    return FolderLine(folder, isProtected ? "liegt in einem geschützten Ordner oder enthält einen"
                                          : "kein anderer Ordner der Gruppe zum Verknüpfen");
}

}  // namespace zwirnel
