#include "ui/main_window/main_form.h"

#include "common/shell/display_name.h"
#include "common/shell/message_box.h"
#include "common/shell/shell_actions.h"
#include "platform/file_presence.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/list_update.h"
#include "ui/main_window/result_model.h"

#include <QTreeView>

#include <string>

// The commands on the focused file: open, properties, its folder, delete; and the deletion
// of every checked entry. Every file operation takes the bytes the walk recorded; names
// become QString only to be shown.
namespace zwirnel {

namespace {

const QString kDeleteCaption = QStringLiteral("Löschen");

std::string PathOf(const TreeNode& node)
{
    return node.data.Dir + node.data.Name;
}

// `before` + "\"" + Name + "\"" + `after`: the file named by its Name alone.
QString AboutFile(const char* before, const TreeNode& node, const char* after)
{
    return QString::fromUtf8(before) + QStringLiteral("\"") + DisplayName(node.data.Name) +
           QStringLiteral("\"") + QString::fromUtf8(after);
}

// The focused node when a file command may act on it: not a set header.
const TreeNode* FileCommandNode(const TMainForm& form)
{
    const TreeNode* node = form.FocusedNode();
    return node && node->Dummy != nkDupGroup ? node : nullptr;
}

}  // namespace

void TMainForm::FileOpenClick()
{
    const TreeNode* node = FileCommandNode(*this);
    if (!node)
        return;
    const std::string path = PathOf(*node);
    if (!path.empty())
        OpenFile(path);
}

void TMainForm::ListViewDblClick()
{
    const TreeNode* node = FocusedNode();
    if (node && node->Dummy == nkDuplicate)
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
    if (!node || !platform::FilePresent(PathOf(*node)))
        return;
    if (ShowMessageBox(AboutFile("Soll die Datei ", *node, " wirklich gelöscht werden?"), kDeleteCaption,
                       kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    if (!DeleteRecordedFile(*node)) {
        ShowMessageBox(AboutFile("Die Datei ", *node, " konnte nicht gelöscht werden."), kDeleteCaption,
                       kMbIconError | kMbOk);
        return;
    }
    RemoveDeletedNode(node);
    StatusbarFill();
    idle_->Schedule();
}

void TMainForm::DeleteSelectedClick()
{
    if (ShowMessageBox(
            QString::fromUtf8("Diese Funktion löscht alle mit einem Häkchen versehenden Dateien.   "
                              "\r\nSollen alle markierten Dateien gelöscht werden?"),
            kDeleteCaption, kMbIconWarning | kMbYesNo) != kIdYes)
        return;
    QString failures;
    // Gathered before anything goes; removing empty sets never touches an entry.
    PNodeArray entries;
    ScanObject.CollectNodes(entries, nkDuplicate);
    // The status bar follows every file from running totals: counting the whole tree again
    // after each of many thousand files would take minutes.
    ScanSummary totals = ScanSummary::Of(ScanObject);
    {
        const ListUpdate update(Tree, *ListView);
        // The list hears of all removals at once when the loop is over; one model signal per
        // file would cost the view a pass over all its expanded rows each time.
        ListModel->BeginRearrange();
        for (TreeNode* node : entries) {
            if (node->CheckState != csCheckedNormal)
                continue;
            // No existence test first: a vanished file is a failure like a locked one.
            if (DeleteRecordedFile(*node)) {
                --totals.duplicates;
                totals.duplicateBytes -= node->data.Size;
                Tree.DeleteNode(node);
                ShowStatusbarTotals(totals);
            } else {
                failures += DisplayName(PathOf(*node)) + QStringLiteral("\r\n");
            }
        }
        ScanObject.DeleteEmptyGroups();
        ListModel->EndRearrange();
    }
    idle_->Schedule();
    if (!failures.isEmpty())
        ShowMessageBox(QStringLiteral("Folgende Dateien konnten nicht gelöscht werden:     \r\n\r\n") +
                           failures,
                       kDeleteCaption, kMbIconError | kMbOk);
}

// Through the scan's platform, which deletes nothing that is another file by now: a file
// replaced since the scan may be nobody's duplicate.
bool TMainForm::DeleteRecordedFile(const TreeNode& node)
{
    return platform_.DeleteUnchangedFile(PathOf(node), node.identity, node.data.Size);
}

void TMainForm::RemoveDeletedNode(TreeNode* node)
{
    TreeNode* set = node->parent;
    ListModel->RemoveNode(node, [this, node] { Tree.DeleteNode(node); });
    // Only the node's own set can have lost its last entry; the list hears of its removal too.
    if (set->Dummy == nkDupGroup && set->ChildCount == 0)
        ListModel->RemoveNode(set, [this] { ScanObject.DeleteEmptyGroups(); });
}

}  // namespace zwirnel
