#include "ui/main_window/main_form.h"

#include "cleanup/emptied_folders.h"
#include "cleanup/folder_removal.h"
#include "cleanup/kept_copy.h"
#include "cleanup/removal.h"
#include "cleanup/stale_folder_sets.h"
#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "common/shell/shell_actions.h"
#include "common/text_forms.h"
#include "platform/file_presence.h"
#include "scan/folder_sets.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/command_progress.h"
#include "ui/main_window/folder_command_words.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/list_update.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"
#include "ui/main_window/ticked_commands.h"

#include <QCheckBox>

#include <string>
#include <unordered_set>
#include <vector>

// The commands on the focused file: open, properties, its folder, delete; and the deletion
// of every checked entry, files and folder entries alike. Both deletions keep a verified copy of every set
// unless the user answers otherwise, and move files to the trash instead where the options say so. Every file
// operation takes the bytes the walk recorded; names become QString only to be shown.
namespace zwirnel {

namespace {

const QString kDeleteCaption = QStringLiteral("Löschen");

using cleanup::PathOf;

// `before` + "\"" + Name + "\"" + `after`: the file named by its Name alone.
QString AboutFile(const char* before, const TreeNode& node, const char* after)
{
    return QString::fromUtf8(before) + QStringLiteral("\"") + DisplayName(node.data.Name) +
           QStringLiteral("\"") + QString::fromUtf8(after);
}

// How the delete commands speak of what they do, deleting or moving to the trash.
const RemovalWords kDeleteWords{"gelöscht", "löschen", "endgültig gelöscht",
                                "Diese Funktion löscht alle mit einem Häkchen versehenden Dateien.   \r\n"
                                "Sollen alle markierten Dateien gelöscht werden?",
                                "Lösche Dateien...", true};
const RemovalWords kTrashWords{
    "in den Papierkorb verschoben", "in den Papierkorb verschieben", "in den Papierkorb verschoben",
    "Diese Funktion verschiebt alle mit einem Häkchen versehenen Dateien in den Papierkorb.   \r\n"
    "Sollen alle markierten Dateien in den Papierkorb verschoben werden?",
    "Verschiebe Dateien in den Papierkorb...", false};

const RemovalWords& Words(bool trash)
{
    return trash ? kTrashWords : kDeleteWords;
}

// The focused node when a file command may act on it: not a set header.
const TreeNode* FileCommandNode(const TMainForm& form)
{
    const TreeNode* node = form.FocusedNode();
    return node && node->Dummy != nkDupGroup && node->Dummy != nkUniqueFolder && node->Dummy != nkFolderGroup
               ? node
               : nullptr;
}

}  // namespace

void TMainForm::FileOpenClick()
{
    const TreeNode* node = FileCommandNode(*this);
    if (!node)
        return;
    // A folder entry opens in the file manager.
    if (node->Dummy == nkFolder) {
        platform::FileIdentity folder;
        if (const std::string path = FolderEntryPath(*node); platform_.DirectoryIdentity(path, folder))
            ShellOpen(path, "");
        return;
    }
    const std::string path = PathOf(*node);
    if (!path.empty())
        OpenFile(path);
}

void TMainForm::ListViewDblClick()
{
    const TreeNode* node = FocusedNode();
    if (node && (node->Dummy == nkDuplicate || node->Dummy == nkUnique || node->Dummy == nkFolder))
        FileOpenClick();
}

void TMainForm::ListViewKeyPress(QChar key)
{
    if (key == QChar(13))
        ListViewDblClick();
}

void TMainForm::FilePropertyClick()
{
    const TreeNode* node = FileCommandNode(*this);
    if (!node)
        return;
    if (node->Dummy == nkFolder) {
        if (!ShowFolderProperties(FolderEntryPath(*node)))
            ShowMessageBox(AboutFile("Der Ordner ", *node, " konnte nicht gefunden werden."),
                           QStringLiteral("Eigenschaften"), kMbIconError | kMbOk);
        return;
    }
    const std::string path = PathOf(*node);
    if (path.empty() || ShowProperties(path))
        return;
    ShowMessageBox(AboutFile("Die Datei ", *node, " konnte nicht gefunden werden."),
                   QStringLiteral("Eigenschaften"), kMbIconError | kMbOk);
}

void TMainForm::OpenFolderClick()
{
    const TreeNode* node = FileCommandNode(*this);
    platform::FileIdentity folder;
    if (node && platform_.DirectoryIdentity(node->data.Dir, folder))
        ShellOpen(node->data.Dir, "");
}

void TMainForm::FileDeleteClick()
{
    TreeNode* node = FocusedNode();
    if (node && node->Dummy == nkFolder) {
        FolderDeleteClick(*node, Words(UsesTrash()));
        return;
    }
    if (!node || !platform::FilePresent(PathOf(*node)))
        return;
    const RemovalWords& words = Words(UsesTrash());
    const std::string participle = words.participle;
    if (IsProtected(*node)) {
        ShowMessageBox(
            AboutFile("Die Datei ", *node,
                      (" liegt in einem geschützten Ordner und wird nicht " + participle + ".").c_str()),
            kDeleteCaption, kMbIconError | kMbOk);
        return;
    }
    if (ShowMessageBox(AboutFile("Soll die Datei ", *node, (" wirklich " + participle + " werden?").c_str()),
                       kDeleteCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    cleanup::Removal removal(FilesOnDisk(), {node}, ProtectedDirs);
    if (const auto sets = removal.SetsWithoutKeptCopy(); !sets.empty()) {
        if (ShowMessageBox(AboutFile("Die Datei ", *node,
                                     (" ist die letzte Kopie ihres Inhalts.\r\nSoll sie trotzdem " +
                                      participle + " werden?")
                                         .c_str()),
                           kDeleteCaption, kMbIconWarning | kMbYesNo | kMbDefButton2) != kIdYes)
            return;
        removal.AllowLastCopies(sets);
    }
    const bool sharesFile = SharesFile(*node, {});
    const cleanup::EntryOutcome outcome = removal.Remove(*node, UsesTrash());
    if (outcome != cleanup::EntryOutcome::Done) {
        ShowMessageBox(AboutFile("Die Datei ", *node, (" konnte nicht " + participle + " werden.").c_str()),
                       kDeleteCaption, kMbIconError | kMbOk);
        return;
    }
    CommandTally tally;
    tally.Count(*node, outcome, sharesFile);
    cleanup::EmptiedFolders emptied = FoldersLeftBy({node});
    RemoveDeletedNode(node);
    StatusbarFill();
    const QString line = TallyLine(tally, words.participle, words.freesSpace);
    ShowCommandOutcome(line);
    idle_->Schedule();
    if (const QString folders = OfferEmptyFolders(emptied, kDeleteCaption); !folders.isEmpty())
        ShowCommandOutcome(line + folders);
}

void TMainForm::DeleteSelectedClick()
{
    const RemovalWords& words = Words(UsesTrash());
    std::vector<TreeNode*> ticked = ShownTickedEntries();
    std::vector<TreeNode*> tickedFolders = ShownTickedFolders();
    if (ShowMessageBox(QString::fromUtf8(words.massQuestion) + QStringLiteral("\r\n") +
                           TickedLines(ticked, tickedFolders, words.outcome) + FilterLine(),
                       kDeleteCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    // Gathered before anything goes; removing empty sets never touches an entry.
    cleanup::Removal removal(FilesOnDisk(), std::move(ticked), ProtectedDirs);
    cleanup::FolderRemoval folderRemoval(FilesOnDisk(), Tree, std::move(tickedFolders), ProtectedDirs);
    if (!ConfirmLastCopies(removal, words, &folderRemoval))
        return;
    const bool toTrash = UsesTrash();
    EntriesRun run;
    {
        CommandProgress progress(*this, *CommandForm, platform_, kDeleteCaption,
                                 QString::fromUtf8(words.activity),
                                 removal.Entries().size() + folderRemoval.Entries().size());
        // No existence test first: a vanished file is a failure like a locked one.
        RunOnEntries(
            progress, removal.Entries(), [&](TreeNode& node) { return removal.Remove(node, toTrash); }, run);
        RunOnFolders(progress, folderRemoval, toTrash, run);
    }
    ShowRemovalOutcome(run, words, kDeleteCaption);
}

void TMainForm::ShowRemovalOutcome(const EntriesRun& run, const RemovalWords& words, const QString& caption)
{
    cleanup::EmptiedFolders emptied = FoldersLeftBy(run.gone);
    RemoveGoneNodes(run.gone);
    StatusbarFill();
    const QString line = TallyLine(run.tally, words.participle, words.freesSpace);
    ShowCommandOutcome(line);
    idle_->Schedule();
    if (!run.failures.isEmpty())
        ShowMessageBox(FailureList(words.participle, run.failures, run.foldersFailed), caption,
                       kMbIconError | kMbOk);
    if (const QString folders = OfferEmptyFolders(emptied, caption); !folders.isEmpty())
        ShowCommandOutcome(line + folders);
}

EntriesRun TMainForm::RunOnEntries(const std::vector<TreeNode*>& entries, const QString& caption,
                                   const char* activity,
                                   const std::function<cleanup::EntryOutcome(TreeNode&)>& act)
{
    EntriesRun run;
    CommandProgress progress(*this, *CommandForm, platform_, caption, QString::fromUtf8(activity),
                             entries.size());
    RunOnEntries(progress, entries, act, run);
    return run;
}

void TMainForm::RunOnEntries(CommandProgress& progress, const std::vector<TreeNode*>& entries,
                             const std::function<cleanup::EntryOutcome(TreeNode&)>& act, EntriesRun& run)
{
    // The files go first and their nodes all at once afterwards: while the windows paint in
    // between, the list shows what it showed before, and never a node that is gone.
    std::unordered_set<const TreeNode*> gone(run.gone.begin(), run.gone.end());
    for (TreeNode* node : entries) {
        if (!progress.Next(*node))
            break;
        const bool sharesFile = SharesFile(*node, gone);
        const cleanup::EntryOutcome outcome = act(*node);
        run.tally.Count(*node, outcome, sharesFile);
        if (outcome == cleanup::EntryOutcome::Done || outcome == cleanup::EntryOutcome::Moved) {
            gone.insert(node);
            run.gone.push_back(node);
        } else {
            run.failures += FailureLine(*node, outcome);
        }
    }
    run.tally.stopped = progress.Stopped();
}

// Asked once for all sets that would keep no verified copy. Yes lets them lose it, No spares
// the first ticked entry of each and unticks it; false for Cancel, which removes nothing, and
// for a Stop while the copies are looked at.
bool TMainForm::ConfirmLastCopies(cleanup::Removal& removal, const RemovalWords& words,
                                  cleanup::FolderRemoval* folders)
{
    std::vector<const TreeNode*> sets;
    std::vector<const TreeNode*> folderSets;
    {
        // Every ticked file's copies are looked at on disk: for many files that takes a while.
        CommandProgress progress(*this, *CommandForm, platform_, QString::fromUtf8(words.caption),
                                 QString::fromUtf8("Prüfe die Kopien..."),
                                 removal.Entries().size() + (folders ? folders->Entries().size() : 0));
        const auto goOn = [&progress](const TreeNode& entry) { return progress.Next(entry); };
        sets = removal.SetsWithoutKeptCopy(goOn);
        if (folders && !progress.Stopped())
            folderSets = folders->SetsWithoutKeptCopy(goOn);
        if (progress.Stopped())
            return false;
    }
    // Each file without a copy is the last one of its content: yes or nothing.
    if (!sets.empty() && sets.front()->Dummy == nkUnique) {
        const bool one = sets.size() == 1;
        const QString files = QString::fromStdString(FormatCount(static_cast<std::int64_t>(sets.size())));
        const QString question =
            files + QString::fromUtf8(one ? " Datei ist die letzte Kopie ihres Inhalts.\r\nSoll sie trotzdem "
                                          : " Dateien sind die letzte Kopie ihres Inhalts.\r\nSollen sie trotzdem ") +
            QString::fromUtf8(words.participle) + QStringLiteral(" werden?");
        if (ShowMessageBox(question, kDeleteCaption, kMbIconWarning | kMbYesNo | kMbDefButton2) != kIdYes)
            return false;
        removal.AllowLastCopies(sets);
        sets.clear();
    }
    if (sets.empty() && folderSets.empty())
        return true;
    const std::size_t count = sets.size() + folderSets.size();
    // Folder sets are asked about as file sets, the folders named where the files are.
    const char* ticked = folderSets.empty() ? "Dateien " : sets.empty() ? "Ordner " : "Dateien und Ordner ";
    const char* first = folderSets.empty() ? "die erste markierte Datei"
                        : sets.empty()     ? "den ersten markierten Ordner"
                                           : "den ersten markierten Eintrag";
    const QString question =
        QStringLiteral("In ") + QString::fromStdString(FormatCount(static_cast<std::int64_t>(count))) +
        QString::fromUtf8(count == 1 ? " Gruppe bliebe" : " Gruppen bliebe") +
        QString::fromUtf8(
            " keine geprüfte Kopie ihres Inhalts übrig.\r\n\r\nJa: auch dort alle markierten ") +
        QString::fromUtf8(ticked) + QString::fromUtf8(words.infinitive) +
        QString::fromUtf8(".\r\nNein: in jeder dieser Gruppen ") + QString::fromUtf8(first) +
        QString::fromUtf8(" behalten.\r\nAbbrechen: nichts ") + QString::fromUtf8(words.infinitive) +
        QStringLiteral(".");
    switch (ShowMessageBox(question, QString::fromUtf8(words.caption),
                           kMbIconWarning | kMbYesNoCancel | kMbDefButton2)) {
    case kIdYes:
        removal.AllowLastCopies(sets);
        if (folders)
            folders->AllowLastCopies(folderSets);
        return true;
    case kIdNo:
        for (TreeNode* kept : removal.KeepOneCopy(sets))
            kept->CheckState = csUncheckedNormal;
        if (folders) {
            for (TreeNode* kept : folders->KeepOneCopy(folderSets))
                kept->CheckState = csUncheckedNormal;
        }
        ListView->viewport()->update();
        return true;
    default:
        return false;
    }
}

bool TMainForm::UsesTrash() const
{
    return optionsForm_ && optionsForm_->UseTrash->isChecked();
}

void TMainForm::RemoveGoneNodes(const std::vector<TreeNode*>& gone)
{
    // Read from the tree while the files' nodes are in it still.
    const std::vector<TreeNode*> staleFolders = cleanup::FolderNodesLeftBy(Tree, gone);
    const ListUpdate update(*ListView);
    // The list hears of all removals at once; one model signal per file would cost the
    // view a pass over all its expanded rows each time.
    ListModel->BeginRearrange();
    for (TreeNode* node : gone)
        Tree.DeleteNode(node);
    for (TreeNode* node : staleFolders)
        Tree.DeleteNode(node);
    ScanObject.DeleteEmptyGroups();
    ListModel->EndRearrange();
    FolderOverviewOutdated();
}

void TMainForm::RemoveDeletedNode(TreeNode* node)
{
    // A file of a listed folder takes that folder out of its set: the list is built anew.
    if (!cleanup::FolderNodesLeftBy(Tree, {node}).empty()) {
        RemoveGoneNodes({node});
        return;
    }
    TreeNode* set = node->Parent();
    const std::int64_t size = node->data.Size;
    ListModel->RemoveNode(node, [this, node] { Tree.DeleteNode(node); });
    // A folder of files without a copy holds their bytes less this one's.
    if (set->Dummy == nkUniqueFolder)
        set->data.Size -= size;
    // Only the node's own set can have lost its last entry; the list hears of its removal too.
    if ((set->Dummy == nkDupGroup || set->Dummy == nkUniqueFolder) && set->ChildCount == 0)
        ListModel->RemoveNode(set, [this] { ScanObject.DeleteEmptyGroups(); });
    FolderOverviewOutdated();
}

}  // namespace zwirnel
