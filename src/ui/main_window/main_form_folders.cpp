#include "ui/main_window/main_form.h"

#include "common/shell/show_sub_form.h"
#include "scan/folder_overview.h"
#include "scan/folder_sets.h"
#include "ui/dialogs/folder_overview_form.h"
#include "ui/main_window/idle_scheduler.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <unordered_set>
#include <vector>

// The folder overview beside the list: where the copies lie, and the sets of one folder or pair.
namespace zwirnel {

void TMainForm::FolderOverviewClick()
{
    if (Tree.GetFirst() == nullptr)
        return;
    const bool made = folderForm_.isNull();
    ShowSubForm(folderForm_, this, kSubFormShow);
    if (made) {
        folderForm_->RowChosen = [this](const std::string& first, const std::string& second) {
            ShowFolderSets(first, second);
        };
        folderForm_->TickFolder = [this](const std::string& folder) { TickInFolder(folder); };
    }
    folderForm_->Compute(SnapshotOfFolders(Tree));
}

void TMainForm::FolderOverviewOutdated()
{
    // A closed window computes anew when it opens.
    if (folderForm_ && folderForm_->isVisible())
        folderForm_->Compute(SnapshotOfFolders(Tree));
}

// The sets of `fileSets` as the list shows them: while folder sets are combined, a file set
// their folders cover stands there as those folder sets.
static std::vector<const TreeNode*> AsListed(const ResultTree& tree, std::vector<const TreeNode*> fileSets,
                                             bool foldersCombined)
{
    if (!foldersCombined)
        return fileSets;
    const FolderSets folderSets(tree);
    std::vector<const TreeNode*> listed;
    std::unordered_set<const TreeNode*> taken;
    for (const TreeNode* set : fileSets) {
        if (!folderSets.Covers(*set)) {
            if (taken.insert(set).second)
                listed.push_back(set);
            continue;
        }
        for (const TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            const TreeNode* folderSet = folderSets.FolderHolding(entry->data.Dir)->Parent();
            if (taken.insert(folderSet).second)
                listed.push_back(folderSet);
        }
    }
    return listed;
}

void TMainForm::ShowFolderSets(const std::string& first, const std::string& second)
{
    ListModel->ShowOnlySets(AsListed(Tree, SetsBetween(Tree, first, second), ListModel->FoldersCombined()));
    ShowFilterCount();
    const QModelIndex firstSet = ListModel->SetIndex(0);
    if (firstSet.isValid()) {
        ListView->setCurrentIndex(firstSet);
        ListView->scrollTo(firstSet, QAbstractItemView::PositionAtTop);
    }
    idle_->Schedule();
}

}  // namespace zwirnel
