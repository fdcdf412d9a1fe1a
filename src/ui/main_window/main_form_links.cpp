#include "ui/main_window/main_form.h"

#include "cleanup/hard_links.h"
#include "common/shell/message_box.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/ticked_commands.h"

#include <unordered_set>

// Replacing every ticked entry by a hard link to a kept copy of its set: the space of the
// copies comes free, every path stays and shows the same content.
namespace zwirnel {

namespace {

const QString kLinkCaption = QStringLiteral("Ersetzen");
constexpr const char* kLinkParticiple = "durch harte Verknüpfungen ersetzt";

}  // namespace

void TMainForm::HardLinkSelectedClick()
{
    const std::vector<TreeNode*> ticked = ShownTickedEntries();
    if (ShowMessageBox(
            QString::fromUtf8("Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch "
                              "harte Verknüpfungen auf eine verbleibende Kopie ihrer Gruppe.\r\n"
                              "Sollen alle markierten Dateien ersetzt werden?\r\n") +
                TickedSummary(ticked, kLinkParticiple) + FilterLine(),
            kLinkCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    // A ticked entry is no kept copy: it may be replaced itself.
    const std::unordered_set<const TreeNode*> replaced(ticked.begin(), ticked.end());
    const auto isReplaced = [&replaced](const TreeNode& entry) { return replaced.contains(&entry); };
    const cleanup::ListedFiles files = FilesOnDisk();
    CommandTally tally;
    QString failures;
    {
        CommandProgress progress(*this, *CommandForm, platform_, kLinkCaption,
                                 QString::fromUtf8("Ersetze Dateien durch harte Verknüpfungen..."), ticked.size());
        for (TreeNode* entry : ticked) {
            if (!progress.Next(*entry))
                break;
            const bool sharesFile = SharesFile(*entry, {});
            const cleanup::EntryOutcome outcome =
                cleanup::ReplaceWithHardLink(files, *entry, isReplaced, ProtectedDirs);
            tally.Count(*entry, outcome, sharesFile);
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
        ShowMessageBox(FailureList(kLinkParticiple, failures), kLinkCaption, kMbIconError | kMbOk);
}

}  // namespace zwirnel
