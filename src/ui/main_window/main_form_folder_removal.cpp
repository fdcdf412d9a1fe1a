/*
 * Removes folder entries of the result tree as whole directories and records what went and what
 * failed in an EntriesRun. FolderDeleteClick handles a single folder: it checks the directory and
 * its protection, asks the user, settles the question of the last copy, then passes the prepared
 * FolderRemoval to RunOnFolders. RunOnFolders asks that object for its folders, so permission to
 * remove last copies has to be given before the run starts. Failures are noted folder by folder,
 * while the files that went are read back from the removal after the loop.
 */
#include "ui/main_window/main_form.h"

#include "cleanup/emptied_folders.h"
#include "cleanup/folder_removal.h"
#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "platform/platform.h"
#include "scan/folder_sets.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/folder_command_words.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/ticked_commands.h"

#include <string>
#include <unordered_set>
#include <vector>

// Deleting whole folders of folder sets, or moving them to the trash: the focused folder entry
// alone, and the ticked ones beside the ticked files of the mass command.
namespace zwirnel {

namespace {

// `before` + "\"" + the folder's name + "\"" + `after`.
QString AboutFolder(const char* before, const TreeNode& folder, const std::string& after)
{
    return QString::fromUtf8(before) + QStringLiteral("\"") + DisplayName(folder.data.Name) +
           QStringLiteral("\"") + QString::fromStdString(after);
}

// Covers a folder entry as well as the header of its set; RunOnFolders takes every other node for
// a file.
bool IsFolderNode(const TreeNode& node)
{
    return node.Dummy == nkFolder || node.Dummy == nkFolderGroup;
}

}  // namespace

// Adds to `run` instead of starting it afresh, so files removed earlier under the same run stay in
// its tally and its list.
void TMainForm::RunOnFolders(CommandProgress& progress, cleanup::FolderRemoval& removal, bool toTrash,
                             EntriesRun& run)
{
    for (TreeNode* folder : removal.Entries()) {
        // A stop only ends the loop: the folders removed so far are still counted below.
        if (!progress.Next(*folder))
            break;
        const cleanup::FolderOutcome outcome = removal.Remove(*folder, toTrash);
        if (outcome.kind != cleanup::FolderOutcomeKind::Removed) {
            // A refused folder is one failure however many files it holds, while successes are
            // counted by file. One folder gone with three files and one refused give three calls
            // of Count and one failure.
            ++run.tally.failed;
            run.failures += FolderFailureLine(*folder, outcome);
            run.foldersFailed = true;
        }
    }
    run.tally.stopped = progress.Stopped();
    // The files that went, each counted as the file commands count theirs; the folder entries
    // and sets that go with them follow from these files when the nodes are removed.
    std::vector<TreeNode*> files;
    for (TreeNode* node : removal.GoneNodes()) {
        if (!IsFolderNode(*node))
            files.push_back(node);
    }
    run.gone.insert(run.gone.end(), files.begin(), files.end());
    // Built after the insert and before the counting, so SharesFile judges each file against all
    // the files of the run that went, whatever their order in the list.
    const std::unordered_set<const TreeNode*> gone(run.gone.begin(), run.gone.end());
    for (const TreeNode* file : files)
        run.tally.Count(*file, cleanup::EntryOutcome::Done, SharesFile(*file, gone));
}

void TMainForm::FolderDeleteClick(TreeNode& folder, const RemovalWords& words)
{
    // Filled by the call but not read: only the answer counts, and if the directory cannot be
    // identified the command ends without a message.
    platform::FileIdentity identity;
    if (!platform_.DirectoryIdentity(FolderEntryPath(folder), identity))
        return;
    const QString caption = QString::fromUtf8(words.caption);
    const std::string participle = words.participle;
    if (IsProtected(folder)) {
        ShowMessageBox(AboutFolder("Der Ordner ", folder,
                                   " liegt in einem geschützten Ordner oder enthält einen und wird nicht " +
                                       participle + "."),
                       caption, kMbIconError | kMbOk);
        return;
    }
    if (ShowMessageBox(AboutFolder("Soll der Ordner ", folder, " wirklich " + participle + " werden?"),
                       caption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    cleanup::FolderRemoval removal(FilesOnDisk(), Tree, {&folder}, ProtectedDirs);
    // Asked only after the first yes, and with No as the default button, so that pressing Enter by
    // habit does not give up the last copy.
    if (const auto sets = removal.SetsWithoutKeptCopy(); !sets.empty()) {
        if (ShowMessageBox(AboutFolder("Der Ordner ", folder,
                                       " ist die letzte Kopie seines Inhalts.\r\nSoll er trotzdem " +
                                           participle + " werden?"),
                           caption, kMbIconWarning | kMbYesNo | kMbDefButton2) != kIdYes)
            return;
        // Has to reach `removal` before RunOnFolders, which puts no questions to the user itself.
        removal.AllowLastCopies(sets);
    }
    EntriesRun run;
    {
        // The inner block ends the life of `progress` before ShowRemovalOutcome reports. The count
        // of 1 is the one folder of this command.
        CommandProgress progress(*this, *CommandForm, platform_, caption, QString::fromUtf8(words.activity),
                                 1);
        RunOnFolders(progress, removal, UsesTrash(), run);
    }
    ShowRemovalOutcome(run, words, caption);
}

}  // namespace zwirnel
