/*
 * Replaces ticked files, and the files inside ticked folders, by links to copies that stay, then
 * reports the tally and the failures. HardLinkSelectedClick gathers the ticked nodes, asks once
 * and hands them to ReplaceTickedEntries, which takes its wording, its sharing test and its
 * replacing step as parameters. That method works through the files first and the folders after
 * them, under one progress display and into one tally. The nodes stay in the tree: success only
 * clears the check mark, so what failed or was not reached remains ticked.
 */
#include "ui/main_window/main_form.h"

#include "cleanup/folder_content.h"
#include "cleanup/folder_links.h"
#include "cleanup/hard_links.h"
#include "common/shell/message_box.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/folder_command_words.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/ticked_commands.h"

#include <unordered_set>

// Replacing every ticked entry by a hard link to a kept copy of its set: the space of the
// copies comes free, every path stays and shows the same content; a ticked folder entry has
// each of its files linked to its counterpart in the kept folder. The clones go the same way.
namespace zwirnel {

namespace {

const QString kReplaceCaption = QStringLiteral("Ersetzen");
const ReplacementWords kLinkWords{"durch harte Verknüpfungen ersetzt",
                                  "Ersetze Dateien durch harte Verknüpfungen...", false};

}  // namespace

void TMainForm::HardLinkSelectedClick()
{
    // Both lists are taken before the question, so the command acts on the same nodes the user was
    // told about.
    const std::vector<TreeNode*> ticked = ShownTickedEntries();
    const std::vector<TreeNode*> folders = ShownTickedFolders();
    if (ShowMessageBox(
            QString::fromUtf8("Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch "
                              "harte Verknüpfungen auf eine verbleibende Kopie ihrer Gruppe.\r\n"
                              "Sollen alle markierten Dateien ersetzt werden?\r\n") +
                TickedLines(ticked, folders, kLinkWords.participle) + FilterLine(),
            kReplaceCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    // The empty set means that SharesFile is asked with no entry counted as gone: nothing leaves
    // the list here.
    ReplaceTickedEntries(
        ticked, folders, kLinkWords, [](const TreeNode& entry) { return SharesFile(entry, {}); },
        cleanup::ReplaceWithHardLink);
}

// `sharesFile` and `replace` serve the ticked files only. Folders go through
// ReplaceFolderWithHardLinks whichever step is passed in.
void TMainForm::ReplaceTickedEntries(
    const std::vector<TreeNode*>& ticked, const std::vector<TreeNode*>& folders,
    const ReplacementWords& words, const std::function<bool(const TreeNode&)>& sharesFile,
    const std::function<cleanup::EntryOutcome(const cleanup::ListedFiles&, TreeNode&,
                                              const std::function<bool(const TreeNode&)>&,
                                              const cleanup::ProtectedFolders&)>& replace)
{
    // A ticked entry is no kept copy: it may be replaced itself.
    const std::unordered_set<const TreeNode*> replaced(ticked.begin(), ticked.end());
    // Refers to the local set by reference, so it may be used only while this method runs. Nodes
    // are compared by address, not by path.
    const std::function<bool(const TreeNode&)> isReplaced = [&replaced](const TreeNode& entry) {
        return replaced.contains(&entry);
    };
    const std::unordered_set<const TreeNode*> replacedFolders(folders.begin(), folders.end());
    const std::function<bool(const TreeNode&)> isReplacedFolder = [&replacedFolders](const TreeNode& folder) {
        return replacedFolders.contains(&folder);
    };
    // Whether each file in the folders shares its space already, told before any is linked.
    std::unordered_set<const TreeNode*> sharing;
    // The answer changes during the run, because a file that has been linked shares its space from
    // then on. The loop over the folders therefore looks it up in `sharing` and does not ask
    // again.
    for (const auto& [folder, inside] :
         cleanup::FilesInFolders(Tree, std::vector<const TreeNode*>(folders.begin(), folders.end()))) {
        for (const auto& file : inside) {
            if (SharesFile(*file.second, {}))
                sharing.insert(file.second);
        }
    }
    const cleanup::ListedFiles files = FilesOnDisk();
    CommandTally tally;
    tally.bytesUpTo = words.spaceUpTo;
    QString failures;
    bool foldersFailed = false;
    {
        CommandProgress progress(*this, *CommandForm, platform_, kReplaceCaption,
                                 QString::fromUtf8(words.activity), ticked.size() + folders.size());
        for (TreeNode* entry : ticked) {
            if (!progress.Next(*entry))
                break;
            // Must be asked before `replace`: after a successful link the entry would share its
            // file in any case, and the tally could no longer tell whether it did so before.
            const bool shares = sharesFile(*entry);
            const cleanup::EntryOutcome outcome = replace(files, *entry, isReplaced, ProtectedDirs);
            tally.Count(*entry, outcome, shares);
            // An entry that is one file with its kept copy is done: it is not offered again.
            if (outcome == cleanup::EntryOutcome::Done || outcome == cleanup::EntryOutcome::AlreadyLinked)
                entry->CheckState = csUncheckedNormal;
            else
                failures += FailureLine(*entry, outcome);
        }
        for (TreeNode* folder : folders) {
            if (!progress.Next(*folder))
                break;
            const cleanup::FolderLinks links =
                cleanup::ReplaceFolderWithHardLinks(files, Tree, *folder, isReplacedFolder, ProtectedDirs);
            // Without a kept folder to link to, the whole folder is one failure with one line, and
            // none of its files is counted. IsProtected is passed along so that the line can take
            // the protection into account.
            if (!links.kept) {
                ++tally.failed;
                failures += FolderNotLinkedLine(*folder, IsProtected(*folder));
                foldersFailed = true;
                continue;
            }
            bool allLinked = true;
            // Files are counted singly, but the tick belongs to the folder. With the outcomes
            // Done, AlreadyLinked and one failure, Count is called three times, one failure line
            // is added and the folder stays ticked. With no files at all, `allLinked` stays true
            // and the tick is cleared.
            for (const cleanup::LinkedFile& file : links.files) {
                tally.Count(*file.entry, file.outcome, sharing.contains(file.entry));
                if (file.outcome != cleanup::EntryOutcome::Done &&
                    file.outcome != cleanup::EntryOutcome::AlreadyLinked) {
                    allLinked = false;
                    failures += FailureLine(*file.entry, file.outcome);
                }
            }
            if (allLinked)
                folder->CheckState = csUncheckedNormal;
        }
        // Read inside the block, since `progress` is gone after it.
        tally.stopped = progress.Stopped();
    }
    // The check states were written straight into the nodes without telling the model, so the view
    // has to be repainted here to show them.
    ListView->viewport()->update();
    ShowCommandOutcome(TallyLine(tally, "ersetzt", true));
    idle_->Schedule();
    if (!failures.isEmpty())
        ShowMessageBox(FailureList(words.participle, failures, foldersFailed), kReplaceCaption,
                       kMbIconError | kMbOk);
}

}  // namespace zwirnel
