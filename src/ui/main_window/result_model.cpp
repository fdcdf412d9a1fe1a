/*
 * Lays a tree of sets and their entries out as one flat list of rows and keeps the two in step.
 * The top-level nodes in all_ are narrowed by ApplyFilter to sets_, and RebuildRows writes these,
 * with the entries of open sets, to rows_ and each row's number to its node's ListPosition. That
 * number leads from a node back to its row, so code that moves rows has to renumber them. Changes
 * of order or filter run between BeginRearrange and FinishRearrange; opening a set or removing a
 * node touches the rows from that place on.
 */
#include "ui/main_window/result_model.h"

#include "common/shell/display_name.h"
#include "common/shell/file_icons.h"
#include "common/text_forms.h"
#include "output/column_captions.h"
#include "scan/folder_sets.h"
#include "scan/shares.h"

#include <algorithm>
#include <array>

namespace zwirnel {

namespace {

bool IsTopLevel(const TreeNode* node)
{
    // Holds for a node without a parent as well as for one directly below a root node that has no
    // parent itself.
    return node->Parent() == nullptr || node->Parent()->Parent() == nullptr;
}

// The least number of rows one thread visits when the rows are rebuilt or numbered: a large
// result's nodes are visited side by side, as visiting them waits mostly for memory.
constexpr std::size_t kNodesPerShare = 65536;

// The least number of sets one thread looks through for the filter's text.
constexpr std::size_t kSetsPerFilterShare = 8192;

bool IsHeaderKind(std::uint8_t kind)
{
    return kind == nkDupGroup || kind == nkDeniedGroup || kind == nkUniqueFolder || kind == nkFolderGroup;
}

bool Open(const TreeNode& set)
{
    // Expanded may be set on a set without entries; such a set counts as closed.
    return set.Expanded && set.FirstChild();
}

std::uint8_t HasBox(const TreeNode& node)
{
    return node.CheckType == ctCheckBox ? 1 : 0;
}

// The rows a set takes: its header and, while open, its entries.
std::size_t RowsOf(const TreeNode& set)
{
    return 1 + (Open(set) ? set.ChildCount : 0);
}

}  // namespace

ResultModel::ResultModel(ResultTree& tree, QObject* parent) : QAbstractItemModel(parent), tree_(tree)
{
    // The order matters: the covered sets are looked for in all_, the filter needs both, and the
    // rows are built from what the filter leaves.
    all_ = LinkedTopLevel();
    FindCoveredSets();
    ApplyFilter();
    RebuildRows();
}

void ResultModel::DetachTree()
{
    if (detached_)
        return;
    // The reset stays open until AttachTree ends it. In between the model has no rows and holds no
    // pointers to nodes, so the tree can be changed meanwhile. A choice made by ShowOnlySets is
    // lost, while the filter text and the folder option stay and are applied again on attaching.
    beginResetModel();
    detached_ = true;
    chosen_.reset();
    all_.clear();
    coveredSets_.clear();
    listedCount_ = 0;
    sets_.clear();
    rows_.clear();
    boxes_.clear();
}

void ResultModel::AttachTree()
{
    if (!detached_)
        return;
    detached_ = false;
    all_ = LinkedTopLevel();
    FindCoveredSets();
    ApplyFilter();
    RebuildRows();
    endResetModel();
}

void ResultModel::BeginRearrange()
{
    emit layoutAboutToBeChanged();
    // Persistent indexes know only row and column, so their nodes are noted while rows_ still has
    // the old order.
    rearranged_ = persistentIndexList();
    rearrangedNodes_ = NodesOf(rearranged_);
}

void ResultModel::EndRearrange()
{
    // For use after the tree's own links have changed: the order is read from them again, where
    // Reordered is handed it. The nodes noted by BeginRearrange are read once more in
    // FinishRearrange and must still exist then.
    all_ = LinkedTopLevel();
    // A folder set that went shows the file sets inside it again.
    FindCoveredSets();
    ApplyFilter();
    FinishRearrange();
}

void ResultModel::FinishRearrange()
{
    // The rows come first, because PlacesOf finds each node by its new ListPosition. A node that
    // has no row any more yields an invalid index, which drops it from the selection or focus.
    RebuildRows();
    changePersistentIndexList(rearranged_, PlacesOf(rearranged_, rearrangedNodes_));
    rearranged_.clear();
    rearrangedNodes_.clear();
    emit layoutChanged();
}

std::vector<const TreeNode*> ResultModel::NodesOf(const QModelIndexList& indexes) const
{
    std::vector<const TreeNode*> nodes;
    nodes.reserve(static_cast<std::size_t>(indexes.size()));
    for (const QModelIndex& index : indexes)
        nodes.push_back(RowNode(index.row()));
    return nodes;
}

QModelIndexList ResultModel::PlacesOf(const QModelIndexList& indexes,
                                      const std::vector<const TreeNode*>& nodes) const
{
    QModelIndexList places;
    places.reserve(indexes.size());
    for (qsizetype i = 0; i < indexes.size(); ++i)
        places.push_back(IndexOf(nodes.at(static_cast<std::size_t>(i)), indexes.at(i).column()));
    return places;
}

void ResultModel::Reordered(const std::vector<TreeNode*>& topLevel)
{
    // Told as a new layout: a change of every row's data would make the view measure each
    // row's rectangle, and the few kept indexes (selection, focus) follow their nodes.
    BeginRearrange();
    // The covered sets are not looked for again, so topLevel has to hold the same nodes as before,
    // only in another order.
    all_ = topLevel;
    ApplyFilter();
    FinishRearrange();
}

std::vector<TreeNode*> ResultModel::TopLevelNodes() const
{
    // While detached, all_ is empty and the tree's links are the only source.
    return detached_ ? LinkedTopLevel() : all_;
}

void ResultModel::SetFilter(const QString& text)
{
    // The same text still counts as a change while ShowOnlySets is in force, since setting a
    // filter also ends that choice.
    if (text == filter_.Text() && !chosen_)
        return;
    chosen_.reset();
    if (detached_) {
        filter_ = TextFilter(text);
        return;
    }
    BeginRearrange();
    filter_ = TextFilter(text);
    ApplyFilter();
    FinishRearrange();
}

void ResultModel::ShowOnlySets(const std::vector<const TreeNode*>& sets)
{
    if (detached_)
        return;
    BeginRearrange();
    // Kept as node addresses, and applied on top of the text filter: a chosen set that does not
    // match the text stays hidden.
    chosen_.emplace(sets.begin(), sets.end());
    ApplyFilter();
    FinishRearrange();
}

void ResultModel::SetFoldersCombined(bool combined)
{
    if (combined == foldersCombined_)
        return;
    // Only noted while detached; AttachTree applies it.
    if (detached_) {
        foldersCombined_ = combined;
        return;
    }
    BeginRearrange();
    foldersCombined_ = combined;
    ApplyFilter();
    FinishRearrange();
}

void ResultModel::FindCoveredSets()
{
    coveredSets_.clear();
    // Most results hold no folder set: their sets are not looked through.
    if (std::ranges::none_of(all_, [](const TreeNode* node) { return node->Dummy == nkFolderGroup; }))
        return;
    const FolderSets folderSets(tree_);
    for (const TreeNode* node : all_) {
        if (node->Dummy == nkDupGroup && folderSets.Covers(*node))
            coveredSets_.insert(node);
    }
}

bool ResultModel::LeftOutByFolders(const TreeNode& set) const
{
    // Combined, the folder sets are listed and the file sets they cover are left out. Otherwise
    // the folder sets are left out and all others are listed.
    return foldersCombined_ ? coveredSets_.contains(&set) : set.Dummy == nkFolderGroup;
}

void ResultModel::ApplyFilter()
{
    std::vector<TreeNode*> listed;
    listed.reserve(all_.size());
    std::ranges::copy_if(all_, std::back_inserter(listed),
                         [this](const TreeNode* set) { return !LeftOutByFolders(*set); });
    // Counted before the text filter and the choice, so it tells how many sets there would be
    // without them. RemoveNode keeps it up to date.
    listedCount_ = listed.size();
    ApplyTextFilter(listed);
    if (chosen_)
        std::erase_if(sets_, [this](const TreeNode* set) { return !chosen_->contains(set); });
}

void ResultModel::ApplyTextFilter(const std::vector<TreeNode*>& listed)
{
    if (filter_.Empty()) {
        sets_ = listed;
        return;
    }
    // Bytes rather than a vector<bool>, whose elements share memory: the threads write
    // neighbouring flags at the same time. The flags also keep the order, as the matching sets are
    // collected afterwards in one pass.
    std::vector<std::uint8_t> shown(listed.size());
    RunShares(listed.size(), ShareCount(listed.size(), kSetsPerFilterShare),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                  for (std::size_t i = begin; i < end; ++i) {
                      for (const TreeNode* entry = listed[i]->FirstChild(); entry;
                           entry = entry->NextSibling()) {
                          // Name and folder are searched separately, so a text running from the
                          // end of one into the other is not found. One matching entry shows its
                          // whole set.
                          if (filter_.Matches(entry->data.Name.View()) ||
                              filter_.Matches(std::string_view(entry->data.Dir))) {
                              shown[i] = 1;
                              break;
                          }
                      }
                  }
              });
    sets_.clear();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (shown[i])
            sets_.push_back(listed[i]);
    }
}

bool ResultModel::ShowsSetOf(const TreeNode& node) const
{
    // Asks for the header's row, so an entry of a closed set counts as shown too.
    return Listed(IsTopLevel(&node) ? node : *node.Parent());
}

std::vector<TreeNode*> ResultModel::LinkedTopLevel() const
{
    std::vector<TreeNode*> topLevel;
    for (TreeNode* node = tree_.GetFirst(); node; node = node->NextSibling())
        topLevel.push_back(node);
    return topLevel;
}

// Each set's first row follows from the rows of the sets before it; then the sets are
// placed side by side, each node visited once.
void ResultModel::RebuildRows()
{
    // Sets taking 4, 1 and 2 rows give 0, 4, 1, 2 here and, once summed up, the starts 0, 4, 5 and
    // the total 7.
    std::vector<std::size_t> starts(sets_.size() + 1, 0);
    RunShares(sets_.size(), ShareCount(sets_.size(), kNodesPerShare),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                  for (std::size_t i = begin; i < end; ++i)
                      starts[i + 1] = RowsOf(*sets_[i]);
              });
    for (std::size_t i = 0; i < sets_.size(); ++i)
        starts[i + 1] += starts[i];
    // Sized before the threads start: each writes only to the rows of its own sets, and the
    // storage must not move under them.
    rows_.resize(starts.back());
    boxes_.resize(starts.back());
    RunShares(sets_.size(), ShareCount(sets_.size(), kNodesPerShare),
              [&](std::size_t, std::size_t begin, std::size_t end) {
                  for (std::size_t i = begin; i < end; ++i) {
                      std::size_t at = starts[i];
                      TreeNode* set = sets_[i];
                      set->ListPosition = static_cast<std::uint32_t>(at);
                      boxes_[at] = HasBox(*set);
                      rows_[at++] = set;
                      // The second condition keeps a set whose chain is longer than its ChildCount
                      // from writing into the next set's rows.
                      for (TreeNode* entry = Open(*set) ? set->FirstChild() : nullptr;
                           entry && at < starts[i + 1]; entry = entry->NextSibling(), ++at) {
                          entry->ListPosition = static_cast<std::uint32_t>(at);
                          boxes_[at] = HasBox(*entry);
                          rows_[at] = entry;
                      }
                  }
              });
}

void ResultModel::RenumberFrom(std::size_t first)
{
    // When the last rows were erased, first equals the size and nothing is left to number.
    const std::size_t count = rows_.size() - std::min(first, rows_.size());
    RunShares(count, ShareCount(count, kNodesPerShare), [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t row = first + begin; row < first + end; ++row)
            rows_[row]->ListPosition = static_cast<std::uint32_t>(row);
    });
}

void ResultModel::EraseRows(std::size_t first, std::size_t count)
{
    const auto begin = static_cast<std::ptrdiff_t>(first);
    const auto end = static_cast<std::ptrdiff_t>(first + count);
    // The erased nodes are not touched here and keep their old ListPosition; Listed sees through
    // that by comparing the node at that row.
    rows_.erase(rows_.begin() + begin, rows_.begin() + end);
    boxes_.erase(boxes_.begin() + begin, boxes_.begin() + end);
    RenumberFrom(first);
}

void ResultModel::RemoveNode(const TreeNode* node, const std::function<void()>& remove)
{
    // All that is needed of the node is read before remove runs, as the node may be gone
    // afterwards.
    const bool set = IsTopLevel(node);
    const TreeNode* header = set ? nullptr : node->Parent();
    // The count covers sets hidden by the text filter too, so it drops even when no row goes.
    if (set && !LeftOutByFolders(*node))
        --listedCount_;
    if (!Listed(set ? *node : *header)) {
        // A set the filter or the folder option hides has no rows to take out.
        if (const auto place = std::find(all_.begin(), all_.end(), node); place != all_.end())
            all_.erase(place);
        remove();
        return;
    }
    // An entry of a closed set has no row of its own; only its header's count changes.
    const bool shown = Listed(*node);
    const std::size_t first = node->ListPosition;
    // An open set with 4 entries at row 10 takes out 5 rows, 10 to 14; a closed one only its
    // header.
    const std::size_t count = !shown ? 0 : set ? RowsOf(*node) : 1;
    if (count > 0)
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
    if (set) {
        // The set leaves both lists while its address still belongs to it. An entry stands in
        // neither.
        sets_.erase(std::find(sets_.begin(), sets_.end(), node));
        all_.erase(std::find(all_.begin(), all_.end(), node));
    }
    remove();
    if (count > 0) {
        EraseRows(first, count);
        endRemoveRows();
    }
    // The header's caption shows its number of entries, which has just changed. Its own row lies
    // above the erased one and has kept its number.
    if (header) {
        const QModelIndex headerIndex = IndexOf(header);
        emit dataChanged(headerIndex, headerIndex.siblingAtColumn(kColumnCount - 1));
    }
}

bool ResultModel::CanOpen(const QModelIndex& index) const
{
    const TreeNode* node = NodeOf(index);
    return node && IsTopLevel(node) && node->FirstChild();
}

bool ResultModel::IsOpen(const QModelIndex& index) const
{
    return CanOpen(index) && Open(*NodeOf(index));
}

void ResultModel::SetOpen(const QModelIndex& index, bool open)
{
    // Also keeps out sets without entries, for which the last row would come before the first.
    if (!CanOpen(index) || IsOpen(index) == open)
        return;
    TreeNode* set = NodeOf(index);
    // The entries stand right below their header: with the header at row 10 and 3 entries, rows 11
    // to 13 come or go.
    const std::size_t first = set->ListPosition + 1;
    const auto firstRow = static_cast<int>(first);
    const auto lastRow = static_cast<int>(first + set->ChildCount - 1);
    if (open) {
        beginInsertRows({}, firstRow, lastRow);
        set->Expanded = true;
        // Collected first and inserted in one go, so that the rows below are moved once and not
        // for each entry.
        std::vector<TreeNode*> entries;
        std::vector<std::uint8_t> boxes;
        for (TreeNode* entry = set->FirstChild(); entry; entry = entry->NextSibling()) {
            entries.push_back(entry);
            boxes.push_back(HasBox(*entry));
        }
        const auto at = static_cast<std::ptrdiff_t>(first);
        rows_.insert(rows_.begin() + at, entries.begin(), entries.end());
        boxes_.insert(boxes_.begin() + at, boxes.begin(), boxes.end());
        RenumberFrom(first);
        endInsertRows();
    } else {
        beginRemoveRows({}, firstRow, lastRow);
        set->Expanded = false;
        // Uses the same ChildCount as the announced range; the two must agree, or views lose track
        // of the rows.
        EraseRows(first, set->ChildCount);
        endRemoveRows();
    }
}

void ResultModel::Reopen()
{
    // Lays the rows out anew after Expanded was changed on the nodes directly. The filter is not
    // applied again, so the same sets stay listed.
    BeginRearrange();
    FinishRearrange();
}

QModelIndex ResultModel::SetIndex(int set) const
{
    // Counts the listed sets, not rows: set 1 may stand at row 5 when the one before it is open
    // with 4 entries.
    if (set < 0 || static_cast<std::size_t>(set) >= sets_.size())
        return {};
    return IndexOf(sets_[static_cast<std::size_t>(set)]);
}

int ResultModel::EntryCount(const QModelIndex& header) const
{
    const TreeNode* node = NodeOf(header);
    return node && IsTopLevel(node) ? static_cast<int>(node->ChildCount) : 0;
}

QModelIndex ResultModel::EntryIndex(const QModelIndex& header, int entry) const
{
    // An entry has a row only while its set is open. With the header at row 10, entry 2 is at row
    // 13.
    if (!IsOpen(header) || entry < 0 || entry >= EntryCount(header))
        return {};
    return index(header.row() + 1 + entry, 0);
}

QModelIndex ResultModel::HeaderOf(const QModelIndex& entry) const
{
    const TreeNode* node = NodeOf(entry);
    return node && !IsTopLevel(node) ? IndexOf(node->Parent()) : QModelIndex();
}

bool ResultModel::IsEntry(const QModelIndex& index)
{
    const TreeNode* node = NodeOf(index);
    return node && !IsTopLevel(node);
}

TreeNode* ResultModel::RowNode(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)]
                                                                    : nullptr;
}

bool ResultModel::Listed(const TreeNode& node) const
{
    // ListPosition is out of date for a node that is filtered out, in a closed set or taken out,
    // and may name another node's row. Only a row that holds this very node proves that it is
    // listed.
    return node.ListPosition < rows_.size() && rows_[node.ListPosition] == &node;
}

TreeNode* ResultModel::NodeOf(const QModelIndex& index)
{
    // The cast is unchecked, so a valid index has to come from a ResultModel, not from a proxy.
    const auto* model = static_cast<const ResultModel*>(index.model());
    return index.isValid() && model ? model->RowNode(index.row()) : nullptr;
}

QModelIndex ResultModel::IndexOf(const TreeNode* node, int column) const
{
    if (!node || !Listed(*node))
        return {};
    // The index carries no pointer to the node, only its place. After rows have moved, an index
    // kept by a caller may therefore mean another node.
    return createIndex(static_cast<int>(node->ListPosition), column);
}

QModelIndex ResultModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column < 0 || column >= kColumnCount || !RowNode(row))
        return {};
    return createIndex(row, column);
}

QModelIndex ResultModel::parent(const QModelIndex&) const
{
    return {};
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultModel::columnCount(const QModelIndex&) const
{
    return kColumnCount;
}

QVariant ResultModel::DisplayText(const TreeNode& node, int column) const
{
    const Fi& fi = node.data;
    // Sets of copies show only their count, in the first column. The other kinds go on to the
    // cases below.
    if (node.Dummy == nkDupGroup || node.Dummy == nkFolderGroup) {
        if (column == 0)
            return QString::fromUtf8(node.Dummy == nkDupGroup ? FormatFileCount(node.ChildCount)
                                                              : FormatFolderCount(node.ChildCount));
        return {};
    }
    // A folder has no type.
    if (node.Dummy == nkFolder && column == 2)
        return {};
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
        return IsHeaderKind(node->Dummy) || node->Dummy == nkFolder ? FolderIcon()
                                                                    : FileIcon(node->data.Dir + node->data.Name);
    case Qt::ForegroundRole: {
        const QColor color = rowColor_ ? rowColor_(*node) : QColor();
        // An empty value leaves the colour to the view's palette.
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
    // The lock is tested here as well as in flags, since code can call setData without looking at
    // the flags.
    if (!node || role != Qt::CheckStateRole || node->CheckType != ctCheckBox || CheckLocked(*node))
        return false;
    node->CheckState = value.value<Qt::CheckState>() == Qt::Checked ? csCheckedNormal : csUncheckedNormal;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ResultModel::flags(const QModelIndex& index) const
{
    // A locked box still has its check state in data but lacks the flag for ticking it; from this
    // difference the delegate knows to draw it disabled.
    const TreeNode* node = NodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    // The rows of a set stand below it in the same flat list.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // Asked for every row each time the view lays the list out: whether the row has a check
    // box is known without reaching its node, which after a sort lies anywhere in memory.
    if (index.column() == 0 && boxes_[static_cast<std::size_t>(index.row())] && !CheckLocked(*node))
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
        // An index outside the list of images, such as a negative one, means that the column shows
        // none.
        const int image = tree_.Header.ImageIndex.at(static_cast<std::size_t>(section));
        if (image >= 0 && image < headerImages_.size())
            return headerImages_.at(image);
    }
    return {};
}

}  // namespace zwirnel
