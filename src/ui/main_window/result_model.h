#pragma once

#include "scan/result_tree.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QIcon>
#include <QList>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace zwirnel {

// Shows the engine's result tree in a QTreeView. Rows are the tree's own nodes (the index's
// internal pointer is the TreeNode); texts are made from each node's Fi when asked. A row
// cache gives index() and parent() in constant time; it is rebuilt whenever the tree changes
// shape, and while the engine rebuilds the tree the model lets go of it entirely.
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
    void RebuildRows();
    void ForgetRows(const TreeNode* node);
    const std::vector<TreeNode*>* ChildrenOf(const TreeNode* parent) const;
    QVariant DisplayText(const TreeNode& node, int column) const;

    ResultTree& tree_;
    bool CheckLocked(const TreeNode& node) const { return checkLock_ && checkLock_(node); }

    RowColor rowColor_;
    CheckLock checkLock_;
    QList<QIcon> headerImages_;
    bool detached_ = false;
    // Children of every node that has any, the top level under nullptr; and each node's row.
    std::unordered_map<const TreeNode*, std::vector<TreeNode*>> children_;
    std::unordered_map<const TreeNode*, int> rows_;
    QModelIndexList rearranged_;
};

}  // namespace zwirnel
