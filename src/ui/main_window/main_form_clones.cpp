#include "ui/main_window/main_form.h"

#include "cleanup/clones.h"
#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "ui/main_window/ticked_commands.h"

#include <set>
#include <utility>

// Replacing every ticked entry by a clone of a kept copy of its set: the two share their blocks
// on disk, yet each path stays a file of its own that a later write changes alone.
namespace zwirnel {

namespace {

const QString kCloneCaption = QStringLiteral("Ersetzen");
const ReplacementWords kCloneWords{"durch Klone ersetzt", "Ersetze Dateien durch Klone...", true};

}  // namespace

void TMainForm::CloneSelectedClick()
{
    const std::vector<TreeNode*> ticked = ShownTickedEntries();
    const cleanup::ListedFiles files = FilesOnDisk();
    // Said once, before the question: on such a file system not one file could be cloned.
    std::vector<const TreeNode*> lacking;
    if (!cleanup::FileSystemsShareBlocks(files, ticked, lacking)) {
        QString paths;
        for (const TreeNode* entry : lacking)
            paths += DisplayName(cleanup::PathOf(*entry)) + QStringLiteral("\r\n");
        ShowMessageBox(
            QString::fromUtf8("Das Dateisystem folgender Dateien kann keine Klone bilden (Btrfs und XFS "
                              "können es, ext4 und tmpfs nicht):     \r\n\r\n") +
                paths + QString::fromUtf8("\r\nEs wurde keine Datei ersetzt."),
            kCloneCaption, kMbIconWarning | kMbOk);
        return;
    }
    // The blocks of a file shared before are no longer its own; that cannot be told cheaply.
    if (ShowMessageBox(QString::fromUtf8(
                           "Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch Klone "
                           "einer verbleibenden Kopie ihrer Gruppe: sie teilen deren Blöcke und bleiben "
                           "doch Dateien für sich.\r\nSollen alle markierten Dateien ersetzt werden?\r\n") +
                           TickedSummary(ticked, kCloneWords.participle, kCloneWords.spaceUpTo) + FilterLine() +
                               TickedFoldersLine(),
                       kCloneCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    // A clone frees the blocks of the file, whatever names it has: each file counts once.
    std::set<std::pair<std::uint64_t, std::uint64_t>> cloned;
    const auto fileOf = [](const TreeNode& entry) {
        return std::pair(entry.identity.device, entry.identity.inode);
    };
    ReplaceTickedEntries(
        ticked, {}, kCloneWords, [&](const TreeNode& entry) { return cloned.contains(fileOf(entry)); },
        [&](const cleanup::ListedFiles& listed, TreeNode& entry,
            const std::function<bool(const TreeNode&)>& replaced,
            const cleanup::ProtectedFolders& protectedFolders) {
            const cleanup::EntryOutcome outcome =
                cleanup::ReplaceWithClone(listed, entry, replaced, protectedFolders);
            if (outcome == cleanup::EntryOutcome::Done)
                cloned.insert(fileOf(entry));
            return outcome;
        });
}

}  // namespace zwirnel
