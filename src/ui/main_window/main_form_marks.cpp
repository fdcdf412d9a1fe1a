#include "ui/main_window/main_form.h"

#include "cleanup/marking_rules.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

// The check marks of the duplicate sets' entries. The rules of cleanup/marking_rules.h decide
// them; the window writes their answer into the nodes directly: nothing is propagated to a set
// header, and the list is only repainted.
namespace zwirnel {

namespace {

// Writes a rule's answer into the nodes and repaints the list once. The rules decide set by
// set; while the filter hides sets, what they say of those is not done, and their ticks stay.
// Without `shown`, every set's changes are done.
void ApplyMarks(const MarkChanges& changes, QTreeView& list, const ResultModel* shown)
{
    for (const MarkChange& change : changes) {
        if (!shown || shown->ShowsSetOf(*change.entry))
            change.entry->CheckState = change.state;
    }
    list.viewport()->update();
}

}  // namespace

void TMainForm::SetGroupChecks(TCheckState value)
{
    if (const TreeNode* set = SelectedNode())
        ApplyMarks(MarkSet(*set, value, ProtectedDirs), *ListView, ListModel);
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
    ApplyMarks(UntickAll(Tree), *ListView, ListModel);
}

void TMainForm::SelectAllButNotFirst()
{
    ApplyMarks(MarkAllButFirst(Tree, ProtectedDirs), *ListView, ListModel);
}

void TMainForm::SelectAllButNewest()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::Newest, ProtectedDirs), *ListView, ListModel);
}

void TMainForm::SelectAllButOldest()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::Oldest, ProtectedDirs), *ListView, ListModel);
}

void TMainForm::SelectAllButShortestPath()
{
    ApplyMarks(MarkAllButKept(Tree, KeepRule::ShortestPath, ProtectedDirs), *ListView, ListModel);
}

void TMainForm::SelectFolderClick()
{
    const TreeNode* node = FocusedNode();
    if (node && !node->data.Dir.empty())
        TickInFolder(node->data.Dir);
}

void TMainForm::TickInFolder(const std::string& folder)
{
    ApplyMarks(MarkInFolder(Tree, folder, ProtectedDirs), *ListView, ListModel);
}

void TMainForm::InvertSelectionClick()
{
    ApplyMarks(InvertMarks(Tree, ProtectedDirs), *ListView, ListModel);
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

bool TMainForm::IsProtected(const TreeNode& node) const
{
    return Locked(node, ProtectedDirs);
}

void TMainForm::ProtectionChanged()
{
    // No entry of a protected folder stays ticked, shown or not.
    ApplyMarks(UntickProtected(Tree, ProtectedDirs), *ListView, nullptr);
    ShowProtectedFolders();
    idle_->Schedule();
}

void TMainForm::ShowProtectedFolders()
{
    if (optionsForm_)
        optionsForm_->FilterPage->SetProtectedFolders(ProtectedDirs.Folders());
}

}  // namespace zwirnel
