#include "ui/main_window/result_model.h"

#include "common/shell/display_name.h"
#include "common/shell/file_icons.h"
#include "common/text_forms.h"

#include <array>

namespace zwirnel {

namespace {

bool IsTopLevel(const TreeNode* node)
{
    return node->parent == nullptr || node->parent->parent == nullptr;
}

// The key of a node's parent in the row cache: nullptr for the top level.
const TreeNode* ParentKey(const TreeNode* node)
{
    return IsTopLevel(node) ? nullptr : node->parent;
}

bool IsHeaderKind(std::uint8_t kind)
{
    return kind == nkDupGroup || kind == nkDeniedGroup;
}

}  // namespace

ResultModel::ResultModel(ResultTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree)
{
    RebuildRows();
}

void ResultModel::DetachTree()
{
    if (detached_)
        return;
    beginResetModel();
    detached_ = true;
    children_.clear();
    rows_.clear();
}

void ResultModel::AttachTree()
{
    if (!detached_)
        return;
    detached_ = false;
    RebuildRows();
    endResetModel();
}

void ResultModel::BeginRearrange()
{
    emit layoutAboutToBeChanged();
    rearranged_ = persistentIndexList();
}

void ResultModel::EndRearrange()
{
    RebuildRows();
    QModelIndexList moved;
    moved.reserve(rearranged_.size());
    for (const QModelIndex& old : rearranged_)
        moved.append(IndexOf(NodeOf(old), old.column()));
    changePersistentIndexList(rearranged_, moved);
    rearranged_.clear();
    emit layoutChanged();
}

void ResultModel::RebuildRows()
{
    children_.clear();
    rows_.clear();
    for (TreeNode* node = tree_.GetFirst(); node; node = tree_.GetNext(node)) {
        std::vector<TreeNode*>& siblings = children_[ParentKey(node)];
        rows_.emplace(node, static_cast<int>(siblings.size()));
        siblings.push_back(node);
    }
}

void ResultModel::RemoveNode(const TreeNode* node, const std::function<void()>& remove)
{
    const QModelIndex index = IndexOf(node);
    if (!index.isValid())
        return;
    const QModelIndex parentIndex = index.parent();
    const TreeNode* parentKey = ParentKey(node);
    const int row = index.row();
    beginRemoveRows(parentIndex, row, row);
    ForgetRows(node);  // while the nodes still exist: the subtree is found through the cache
    remove();
    std::vector<TreeNode*>& siblings = children_[parentKey];
    siblings.erase(siblings.begin() + row);
    for (std::size_t later = static_cast<std::size_t>(row); later < siblings.size(); ++later)
        rows_[siblings[later]] = static_cast<int>(later);
    endRemoveRows();
    if (parentIndex.isValid())
        emit dataChanged(parentIndex, parentIndex.siblingAtColumn(kColumnCount - 1));
}

// Drops `node` and its descendants from the row cache, but not `node` from its siblings.
void ResultModel::ForgetRows(const TreeNode* node)
{
    std::vector<const TreeNode*> pending{node};
    while (!pending.empty()) {
        const TreeNode* next = pending.back();
        pending.pop_back();
        rows_.erase(next);
        if (const auto found = children_.find(next); found != children_.end()) {
            pending.insert(pending.end(), found->second.begin(), found->second.end());
            children_.erase(found);
        }
    }
}

const std::vector<TreeNode*>* ResultModel::ChildrenOf(const TreeNode* parent) const
{
    const auto found = children_.find(parent);
    return found == children_.end() ? nullptr : &found->second;
}

TreeNode* ResultModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex ResultModel::IndexOf(const TreeNode* node, int column) const
{
    if (!node)
        return {};
    const auto found = rows_.find(node);
    if (found == rows_.end())
        return {};
    return createIndex(found->second, column, const_cast<TreeNode*>(node));
}

QModelIndex ResultModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<TreeNode*>* children = ChildrenOf(NodeOf(parent));
    if (!children || row < 0 || row >= static_cast<int>(children->size()) || column < 0 ||
        column >= kColumnCount)
        return {};
    return createIndex(row, column, (*children)[static_cast<std::size_t>(row)]);
}

QModelIndex ResultModel::parent(const QModelIndex& child) const
{
    const TreeNode* node = NodeOf(child);
    if (!node || IsTopLevel(node))
        return {};
    return IndexOf(node->parent);
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    if (parent.column() > 0)
        return 0;
    const std::vector<TreeNode*>* children = ChildrenOf(NodeOf(parent));
    return children ? static_cast<int>(children->size()) : 0;
}

int ResultModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant ResultModel::DisplayText(const TreeNode& node, int column) const
{
    const Fi& fi = node.data;
    if (node.Dummy == nkDupGroup) {
        if (column == 0)
            return QString::fromUtf8(FormatFileCount(node.ChildCount));
        return {};
    }
    switch (column) {
    case 0:
        return DisplayName(fi.Name);
    case 1:
        return QString::fromUtf8(FormatSize(fi.Size));
    case 2:
        return DisplayName(fi.Ext);
    case 3:
        return DisplayName(fi.Dir);
    default:
        return {};
    }
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    const TreeNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(*node, index.column());
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        return IsHeaderKind(node->Dummy) ? FolderIcon() : FileIcon(node->data.Dir + node->data.Name);
    case Qt::ForegroundRole: {
        const QColor color = rowColor_ ? rowColor_(*node) : QColor();
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::CheckStateRole:
        if (index.column() != 0 || node->CheckType != ctCheckBox)
            return {};
        return node->CheckState == csCheckedNormal ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool ResultModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TreeNode* node = NodeOf(index);
    if (!node || role != Qt::CheckStateRole || node->CheckType != ctCheckBox || CheckLocked(*node))
        return false;
    node->CheckState = value.value<Qt::CheckState>() == Qt::Checked ? csCheckedNormal : csUncheckedNormal;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const
{
    const TreeNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && node->CheckType == ctCheckBox && !CheckLocked(*node))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(kColumnCaptions.at(static_cast<std::size_t>(section)));
    if (role == Qt::DecorationRole) {
        const int image = tree_.Header.ImageIndex.at(static_cast<std::size_t>(section));
        if (image >= 0 && image < headerImages_.size())
            return headerImages_.at(image);
    }
    return {};
}

}  // namespace zwirnel
