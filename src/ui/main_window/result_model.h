#pragma once

#include "scan/result_tree.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <vector>

namespace zwirnel {

// Shows the engine's result tree in a QTreeView. Rows are the tree's own nodes (the index's
// internal pointer is the TreeNode); texts are made from each node's Fi when asked. One array
// holds every node, the children of each parent side by side in row order, and every node
// knows its place in it: index() and parent() take constant time without a lookup, and a
// rebuild after the tree changed shape is one pass without allocations. While the engine
// rebuilds the tree the model lets go of it entirely.
class ResultModel : public QAbstractItemModel {
public:
    // The text colour of a row; an invalid colour keeps the view's default.
    using RowColor = std::function<QColor(const TreeNode& node)>;
    // True for an entry whose check box the user may not tick.
    using CheckLock = std::function<bool(const TreeNode& node)>;

    explicit ResultModel(ResultTree& tree, QObject* parent = nullptr);

    void SetRowColor(RowColor rowColor) { rowColor_ = std::move(rowColor); }
    void SetCheckLock(CheckLock checkLock) { checkLock_ = std::move(checkLock); }
    // The header's sort arrows: image 0 for ascending, image 1 for descending.
    void SetHeaderImages(QList<QIcon> images) { headerImages_ = std::move(images); }

    // Before the tree is cleared or rebuilt, and after it is complete again.
    void DetachTree();
    void AttachTree();
    bool Detached() const { return detached_; }

    // Around a change that keeps the nodes but moves them (sorting): selection and
    // expansion follow their nodes.
    void BeginRearrange();
    void EndRearrange();
    // The same for a change that knows the new order of the top level, such as a sort that
    // began from TopLevelNodes(): the model need not follow the tree's links then, which
    // waits for memory at every node once the nodes stand in another order than they were
    // made in.
    void EndRearrange(const std::vector<TreeNode*>& topLevel);
    // The top-level nodes in the order the list shows them (while detached, as the tree
    // links them).
    std::vector<TreeNode*> TopLevelNodes() const;

    // Around `remove`, which deletes `node` with its subtree from the tree: told to the view
    // as removed rows, so the other rows keep their expansion and selection and the view its
    // scroll position. The parent's row is redrawn, as a set header shows its count.
    void RemoveNode(const TreeNode* node, const std::function<void()>& remove);

    static TreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TreeNode* node, int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TreeNode*> LinkedTopLevel() const;
    void RebuildRows();
    void RebuildRows(const std::vector<TreeNode*>& topLevel);
    // Clears the places of `node`'s descendants, so that no index is made for them again.
    void ForgetDescendants(const TreeNode& node);
    // The node a parent index stands for: the tree's root for the top level.
    const TreeNode& ParentNode(const QModelIndex& parent) const;
    TreeNode* ChildAt(const TreeNode& parent, int row) const;
    bool Listed(const TreeNode& node) const;
    QVariant DisplayText(const TreeNode& node, int column) const;

    ResultTree& tree_;
    bool CheckLocked(const TreeNode& node) const { return checkLock_ && checkLock_(node); }

    RowColor rowColor_;
    CheckLock checkLock_;
    QList<QIcon> headerImages_;
    bool detached_ = false;
    std::vector<TreeNode*> places_;
    QModelIndexList rearranged_;
};

}  // namespace zwirnel
