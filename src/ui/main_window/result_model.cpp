#include "ui/main_window/result_model.h"

#include "common/shell/display_name.h"
#include "common/shell/file_icons.h"
#include "common/text_forms.h"
#include "output/column_captions.h"
#include "scan/shares.h"

#include <array>

namespace zwirnel {

namespace {

bool IsTopLevel(const TreeNode* node)
{
    return node->parent == nullptr || node->parent->parent == nullptr;
}

// The least number of nodes one thread visits when the rows are rebuilt: a large result's
// nodes are visited side by side, as visiting them waits mostly for memory.
constexpr std::size_t kNodesPerShare = 65536;

// How many children `node` places in its block.
std::uint32_t ChildrenOf(const TreeNode& node)
{
    return node.firstChild ? node.ChildCount : 0;
}

bool IsHeaderKind(std::uint8_t kind)
{
    return kind == nkDupGroup || kind == nkDeniedGroup || kind == nkUniqueFolder;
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
    places_.clear();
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

std::vector<TreeNode*> ResultModel::TopLevelNodes() const
{
    if (detached_)
        return LinkedTopLevel();
    // The top level's block comes first.
    return {places_.begin(), places_.begin() + static_cast<std::ptrdiff_t>(tree_.Root().ChildCount)};
}

void ResultModel::EndRearrange()
{
    EndRearrange(LinkedTopLevel());
}

void ResultModel::EndRearrange(const std::vector<TreeNode*>& topLevel)
{
    RebuildRows(topLevel);
    QModelIndexList moved(rearranged_.size());
    QModelIndex* const movedTo = moved.data();
    const auto count = static_cast<std::size_t>(rearranged_.size());
    RunShares(count, ShareCount(count, kNodesPerShare), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const QModelIndex& old = rearranged_.at(static_cast<qsizetype>(i));
            movedTo[i] = IndexOf(NodeOf(old), old.column());
        }
    });
    changePersistentIndexList(rearranged_, moved);
    rearranged_.clear();
    emit layoutChanged();
}

std::vector<TreeNode*> ResultModel::LinkedTopLevel() const
{
    std::vector<TreeNode*> topLevel;
    for (TreeNode* node = tree_.GetFirst(); node; node = node->nextSibling)
        topLevel.push_back(node);
    return topLevel;
}

void ResultModel::RebuildRows()
{
    RebuildRows(LinkedTopLevel());
}

// Breadth first: the top level, then each node's children in a block of their own, in the
// order their parents stand. Level by level the blocks' places follow from the counts of
// children; then the nodes of a level are placed side by side, each entry visited once.
void ResultModel::RebuildRows(const std::vector<TreeNode*>& topLevel)
{
    places_.assign(topLevel.begin(), topLevel.end());
    // How many children each node of the level places, read while the node is at hand.
    std::vector<std::uint32_t> counts(topLevel.size());
    RunShares(topLevel.size(), ShareCount(topLevel.size(), kNodesPerShare),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                  for (std::size_t i = begin; i < end; ++i) {
                      places_[i]->ListPosition = static_cast<std::uint32_t>(i);
                      counts[i] = ChildrenOf(*places_[i]);
                  }
              });
    std::vector<std::size_t> starts;
    std::vector<std::uint32_t> nextCounts;
    for (std::size_t level = 0, levelEnd = places_.size(); level < levelEnd;
         level = levelEnd, levelEnd = places_.size()) {
        starts.resize(counts.size());
        std::size_t total = places_.size();
        for (std::size_t i = 0; i < counts.size(); ++i) {
            starts[i] = total;
            total += counts[i];
        }
        const std::size_t nextLevel = places_.size();
        places_.resize(total);
        nextCounts.assign(total - nextLevel, 0);
        RunShares(counts.size(), ShareCount(counts.size(), kNodesPerShare),
                  [&](std::size_t, std::size_t begin, std::size_t end) {
                      for (std::size_t i = begin; i < end; ++i) {
                          const std::size_t blockEnd = starts[i] + counts[i];
                          std::size_t at = starts[i];
                          for (TreeNode* child = counts[i] ? places_[level + i]->firstChild : nullptr;
                               child && at < blockEnd; child = child->nextSibling, ++at) {
                              child->ListPosition = static_cast<std::uint32_t>(at);
                              places_[at] = child;
                              nextCounts[at - nextLevel] = ChildrenOf(*child);
                          }
                      }
                  });
        counts.swap(nextCounts);
    }
}

void ResultModel::RemoveNode(const TreeNode* node, const std::function<void()>& remove)
{
    const QModelIndex index = IndexOf(node);
    if (!index.isValid())
        return;
    const QModelIndex parentIndex = index.parent();
    // The node is gone after `remove`; its block is its parent's children before it.
    const std::size_t blockEnd = node->parent->firstChild->ListPosition + node->parent->ChildCount;
    const std::size_t place = node->ListPosition;
    const int row = index.row();
    beginRemoveRows(parentIndex, row, row);
    ForgetDescendants(*node);
    remove();
    // The later siblings move up a place; the block still starts at its first child's place.
    for (std::size_t later = place; later + 1 < blockEnd; ++later) {
        places_[later] = places_[later + 1];
        places_[later]->ListPosition = static_cast<std::uint32_t>(later);
    }
    places_[blockEnd - 1] = nullptr;
    endRemoveRows();
    if (parentIndex.isValid())
        emit dataChanged(parentIndex, parentIndex.siblingAtColumn(kColumnCount - 1));
}

void ResultModel::ForgetDescendants(const TreeNode& node)
{
    std::vector<const TreeNode*> pending{&node};
    while (!pending.empty()) {
        const TreeNode* next = pending.back();
        pending.pop_back();
        for (const TreeNode* child = next->firstChild; child; child = child->nextSibling) {
            if (Listed(*child))
                places_[child->ListPosition] = nullptr;
            pending.push_back(child);
        }
    }
}

const TreeNode& ResultModel::ParentNode(const QModelIndex& parent) const
{
    const TreeNode* node = NodeOf(parent);
    return node ? *node : tree_.Root();
}

TreeNode* ResultModel::ChildAt(const TreeNode& parent, int row) const
{
    if (detached_ || row < 0 || static_cast<std::uint32_t>(row) >= parent.ChildCount || !parent.firstChild)
        return nullptr;
    const std::size_t place = parent.firstChild->ListPosition + static_cast<std::size_t>(row);
    return place < places_.size() ? places_[place] : nullptr;
}

bool ResultModel::Listed(const TreeNode& node) const
{
    return node.ListPosition < places_.size() && places_[node.ListPosition] == &node;
}

TreeNode* ResultModel::NodeOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex ResultModel::IndexOf(const TreeNode* node, int column) const
{
    if (!node || !Listed(*node))
        return {};
    const int row = static_cast<int>(node->ListPosition - node->parent->firstChild->ListPosition);
    return createIndex(row, column, const_cast<TreeNode*>(node));
}

QModelIndex ResultModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= kColumnCount)
        return {};
    TreeNode* child = ChildAt(ParentNode(parent), row);
    return child ? createIndex(row, column, child) : QModelIndex();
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
    if (parent.column() > 0 || detached_)
        return 0;
    return static_cast<int>(ParentNode(parent).ChildCount);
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
    // A folder of files without a copy: how many, then their bytes and the folder below.
    if (node.Dummy == nkUniqueFolder && column == 0)
        return QString::fromUtf8(FormatFileCount(node.ChildCount));
    switch (column) {
    case 0:
        return DisplayName(fi.Name);
    case 1:
        return QString::fromUtf8(FormatSize(fi.Size));
    case 2:
        return DisplayName(fi.Ext());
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
    // Spares the view asking each entry's row count when it lays out the expanded rows.
    if (!IsHeaderKind(node->Dummy) && !node->firstChild)
        flags |= Qt::ItemNeverHasChildren;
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
