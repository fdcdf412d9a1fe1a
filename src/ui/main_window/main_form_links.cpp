#include "ui/main_window/main_form.h"

#include "cleanup/hard_links.h"
#include "common/shell/message_box.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/ticked_commands.h"

#include <unordered_set>

// Replacing every ticked entry by a hard link to a kept copy of its set: the space of the
// copies comes free, every path stays and shows the same content. The clones go the same way.
namespace zwirnel {

namespace {

const QString kReplaceCaption = QStringLiteral("Ersetzen");
const ReplacementWords kLinkWords{"durch harte Verknüpfungen ersetzt",
                                  "Ersetze Dateien durch harte Verknüpfungen...", false};

}  // namespace

void TMainForm::HardLinkSelectedClick()
{
    const std::vector<TreeNode*> ticked = ShownTickedEntries();
    if (ShowMessageBox(
            QString::fromUtf8("Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch "
                              "harte Verknüpfungen auf eine verbleibende Kopie ihrer Gruppe.\r\n"
                              "Sollen alle markierten Dateien ersetzt werden?\r\n") +
                TickedSummary(ticked, kLinkWords.participle) + FilterLine() + TickedFoldersLine(),
            kReplaceCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    ReplaceTickedEntries(
        ticked, kLinkWords, [](const TreeNode& entry) { return SharesFile(entry, {}); },
        cleanup::ReplaceWithHardLink);
}

void TMainForm::ReplaceTickedEntries(
    const std::vector<TreeNode*>& ticked, const ReplacementWords& words,
    const std::function<bool(const TreeNode&)>& sharesFile,
    const std::function<cleanup::EntryOutcome(const cleanup::ListedFiles&, TreeNode&,
                                              const std::function<bool(const TreeNode&)>&,
                                              const cleanup::ProtectedFolders&)>& replace)
{
    // A ticked entry is no kept copy: it may be replaced itself.
    const std::unordered_set<const TreeNode*> replaced(ticked.begin(), ticked.end());
    const std::function<bool(const TreeNode&)> isReplaced = [&replaced](const TreeNode& entry) {
        return replaced.contains(&entry);
    };
    const cleanup::ListedFiles files = FilesOnDisk();
    CommandTally tally;
    tally.bytesUpTo = words.spaceUpTo;
    QString failures;
    {
        CommandProgress progress(*this, *CommandForm, platform_, kReplaceCaption,
                                 QString::fromUtf8(words.activity), ticked.size());
        for (TreeNode* entry : ticked) {
            if (!progress.Next(*entry))
                break;
            const bool shares = sharesFile(*entry);
            const cleanup::EntryOutcome outcome = replace(files, *entry, isReplaced, ProtectedDirs);
            tally.Count(*entry, outcome, shares);
            // An entry that is one file with its kept copy is done: it is not offered again.
            if (outcome == cleanup::EntryOutcome::Done || outcome == cleanup::EntryOutcome::AlreadyLinked)
                entry->CheckState = csUncheckedNormal;
            else
                failures += FailureLine(*entry, outcome);
        }
        tally.stopped = progress.Stopped();
    }
    ListView->viewport()->update();
    ShowCommandOutcome(TallyLine(tally, "ersetzt", true));
    idle_->Schedule();
    if (!failures.isEmpty())
        ShowMessageBox(FailureList(words.participle, failures), kReplaceCaption, kMbIconError | kMbOk);
}

}  // namespace zwirnel
