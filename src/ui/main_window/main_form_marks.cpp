#include "ui/main_window/main_form.h"

#include "cleanup/marking_rules.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"


// The check marks of the duplicate sets' entries. The rules of cleanup/marking_rules.h decide
// them; the window writes their answer into the nodes directly: nothing is propagated to a set
// header, and the list is only repainted.
namespace zwirnel {

namespace {

// Writes a rule's answer into the nodes and repaints the list once.
void ApplyMarks(const MarkChanges& changes, QTreeView& list)
{
    for (const MarkChange& change : changes)
        change.entry->CheckState = change.state;
    list.viewport()->update();
}

}  // namespace

void TMainForm::SetGroupChecks(TCheckState value)
{
    if (const TreeNode* set = SelectedNode())
        ApplyMarks(MarkSet(*set, value, ProtectedDirs), *ListView);
}

void TMainForm::GroupSelectClick()
{
    SetGroupChecks(csCheckedNormal);
}

void TMainForm::GroupUnSelectClick()
{
    SetGroupChecks(csUncheckedNormal);
}

void TMainForm::UnSelectAllClick()
{
    ApplyMarks(UntickAll(Tree), *ListView);
}

void TMainForm::SelectAllButNotFirst()
{
    ApplyMarks(MarkAllButFirst(Tree, ProtectedDirs), *ListView);
}

void TMainForm::SelectAllButNewest()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::Newest, ProtectedDirs), *ListView);
}

void TMainForm::SelectAllButOldest()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::Oldest, ProtectedDirs), *ListView);
}

void TMainForm::SelectAllButShortestPath()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::ShortestPath, ProtectedDirs), *ListView);
}

void TMainForm::SelectFolderClick()
{
    const TreeNode* node = FocusedNode();
    if (node && !node->data.Dir.empty())
        ApplyMarks(MarkInFolder(Tree, node->data.Dir, ProtectedDirs), *ListView);
}

void TMainForm::InvertSelectionClick()
{
    ApplyMarks(InvertMarks(Tree, ProtectedDirs), *ListView);
}

void TMainForm::ProtectFolderClick()
{
    const TreeNode* node = FocusedNode();
    if (!node || node->data.Dir.empty())
        return;
    if (IsProtected(*node))
        ProtectedDirs.RemoveCovering(node->data.Dir);
    else
        ProtectedDirs.Add(node->data.Dir);
    ProtectionChanged();
}

void TMainForm::ProtectionChanged()
{
    ApplyMarks(UntickProtected(Tree, ProtectedDirs), *ListView);
    ShowProtectedFolders();
    idle_->Schedule();
}

void TMainForm::ShowProtectedFolders()
{
    if (optionsForm_)
        optionsForm_->FilterPage->SetProtectedFolders(ProtectedDirs.Folders());
}

}  // namespace zwirnel
