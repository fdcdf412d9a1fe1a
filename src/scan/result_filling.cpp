/*
 * Turns the walk's records into tree entries. Fill resolves a folder on its first entry, then
 * reuses the handle, and each entry's name points into the walk's block. The destructor moves
 * those blocks to the tree, so this object must end before the store.
 */
#include "scan/result_filling.h"

#include <utility>

namespace zwirnel {

ResultFilling::ResultFilling(ResultTree& tree, WalkStore& store)
    : tree_(tree), store_(store), folders_(store.FolderCount())
{
}

ResultFilling::~ResultFilling()
{
    for (std::size_t at = 0; at < met_.size(); ++at)
        blocks_[at] = std::move(store_.Folder(met_[at]).names);
    tree_.HoldNames(std::move(blocks_));
}

void ResultFilling::Fill(TreeNode& node, std::uint32_t file, const platform::FileTimes& times)
{
    const std::uint32_t folder = store_.FolderOf(file);
    std::optional<FolderPath>& dir = folders_[folder];
    if (!dir) {
        // blocks_ grows first: should push_back then throw, blocks_ is one longer than met_, and
        // the destructor's loop over met_ stays inside it.
        blocks_.emplace_back();
        met_.push_back(folder);
        dir = tree_.Folder(store_.Folder(folder).dir);
    }
    tree_.SetFile(node, tree_.HeldName(store_.Name(file)), *dir, store_.File(file).size);
    node.identity = store_.Identity(file, times);
}

void ResultFilling::AddDeniedGroup(const std::vector<DeniedFile>& denied)
{
    if (denied.empty())
        return;
    TreeNode* header = tree_.InsertFirst();
    header->Dummy = nkDeniedGroup;
    header->data.Name = tree_.KeepName(kDeniedHeaderName);
    header->data.Size = -1;
    for (const auto& [file, times] : denied) {
        TreeNode* node = tree_.AddChild(header);
        node->Dummy = nkDenied;
        Fill(*node, file, times);
    }
}

}  // namespace zwirnel
