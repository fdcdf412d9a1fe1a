#include "ui/main_window/main_form.h"

#include "cleanup/marking_rules.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/list_update.h"

#include <QTreeView>

#include <cstdint>

// The check marks of the duplicate sets' entries. They are written into the nodes directly:
// nothing is propagated to a set header, and the list is only repainted. No command ticks an
// entry in a protected folder.
namespace zwirnel {

namespace {

// Runs mark(entry, place) on the entries of every duplicate set, place counting from 0 in
// the list's current order.
template <typename Mark>
void MarkEverySet(TScanObject& scan, Mark mark)
{
    PNodeArray sets;
    scan.CollectNodes(sets, nkDupGroup);
    for (TreeNode* set : sets) {
        std::uint32_t place = 0;
        for (TreeNode* entry = set->firstChild; entry; entry = entry->nextSibling)
            mark(*entry, place++);
    }
}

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
    TreeNode* set = SelectedNode();
    if (!set || set->Dummy != nkDupGroup)
        return;
    for (TreeNode* entry = set->firstChild; entry; entry = entry->nextSibling) {
        if (entry->Dummy == nkDuplicate && (value == csUncheckedNormal || !IsProtected(*entry)))
            entry->CheckState = value;
    }
    ListView->viewport()->update();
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
    const ListUpdate update(*ListView);
    MarkEverySet(ScanObject, [](TreeNode& entry, std::uint32_t) { entry.CheckState = csUncheckedNormal; });
}

// The first entry of each set keeps its mark, whatever it is.
void TMainForm::SelectAllButNotFirst()
{
    const ListUpdate update(*ListView);
    MarkEverySet(ScanObject, [this](TreeNode& entry, std::uint32_t place) {
        if (place > 0 && !IsProtected(entry))
            entry.CheckState = csCheckedNormal;
    });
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
