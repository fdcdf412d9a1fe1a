/*
 * Serves one of two tables straight from the shared overview, without copying its rows. The vector
 * order_ maps each shown row to a computed row; Show fills it and sort rearranges it, while the
 * overview stays as it is. Painting, sorting and FolderAt all get their values from CellAt, which
 * alone knows which field belongs to which column. With no overview order_ is empty, and the range
 * checks against it keep CellAt from being reached.
 */
#include "ui/dialogs/folder_overview_model.h"

#include "common/path_text.h"
#include "common/text_forms.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace zwirnel {

FolderOverviewModel::FolderOverviewModel(Table table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

void FolderOverviewModel::Show(std::shared_ptr<const ComputedOverview> computed)
{
    beginResetModel();
    computed_ = std::move(computed);
    const std::size_t rows =
        !computed_ ? 0
        : table_ == Table::Folders ? computed_->overview.folders.size()
                                   : computed_->overview.pairs.size();
    order_.resize(rows);
    // Starts with shown row equal to computed row: three rows give 0, 1, 2.
    std::iota(order_.begin(), order_.end(), 0u);
    endResetModel();
}

// Takes a computed row, not a shown one, so callers go through order_ first. An overview must be
// set and the row in range; neither is checked here. The last column of each table falls to the
// default case.
FolderOverviewModel::Cell FolderOverviewModel::CellAt(std::size_t computedRow, int column) const
{
    if (table_ == Table::Folders) {
        const FolderShareRow& row = computed_->overview.folders[computedRow];
        switch (column) {
        case 0:
            return {row.folder};
        case 1:
            return {nullptr, row.files, true};
        case 2:
            return {nullptr, row.bytes};
        default:
            return {row.partner};
        }
    }
    const FolderPairRow& row = computed_->overview.pairs[computedRow];
    switch (column) {
    case 0:
        return {row.first};
    case 1:
        return {row.second};
    default:
        return {nullptr, row.bytes};
    }
}

const std::string* FolderOverviewModel::FolderAt(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= order_.size() || column < 0 || column >= columnCount())
        return nullptr;
    return CellAt(order_[static_cast<std::size_t>(row)], column).folder;
}

int FolderOverviewModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int FolderOverviewModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return table_ == Table::Folders ? 4 : 3;
}

QVariant FolderOverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= order_.size())
        return {};
    const Cell cell = CellAt(order_[static_cast<std::size_t>(index.row())], index.column());
    // Decided by the column and not by the cell's pointer, so a folder column without a folder
    // stays blank and does not show as a size of 0.
    const bool folder = index.column() == 0 || (index.column() == 1 && table_ == Table::Pairs) ||
                        (index.column() == 3 && table_ == Table::Folders);
    switch (role) {
    case Qt::DisplayRole:
        if (folder)
            return cell.folder ? PathToQString(*cell.folder) : QString();
        return QString::fromStdString(cell.count ? FormatCount(cell.number) : FormatSize(cell.number));
    case Qt::TextAlignmentRole:
        return folder ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FolderOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (table_ == Table::Folders) {
        switch (section) {
        case 0:
            return QStringLiteral("Ordner");
        case 1:
            return QStringLiteral("Dateien");
        case 2:
            return QString::fromUtf8("Größe");
        default:
            return QStringLiteral("Teilt am meisten mit");
        }
    }
    return section < 2 ? QStringLiteral("Ordner") : QString::fromUtf8("Gemeinsame Größe");
}

void FolderOverviewModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Taken after the signal, since views may make persistent indexes in answer to it, and before
    // the sort, while order_ still tells which computed row each one stands on.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> rowsBefore;
    rowsBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        rowsBefore.push_back(order_[static_cast<std::size_t>(index.row())]);

    // Rows alike in this column keep their order, so a sort by one column after another
    // orders by both.
    const auto less = [this, column](std::uint32_t a, std::uint32_t b) {
        const Cell first = CellAt(a, column);
        const Cell second = CellAt(b, column);
        // A missing folder compares as an empty text, so it comes first in ascending order.
        // Folders compare by their bytes, not by the rules of a language.
        if (first.folder || second.folder) {
            static const std::string none;
            return (first.folder ? *first.folder : none) < (second.folder ? *second.folder : none);
        }
        return first.number < second.number;
    };
    if (order == Qt::AscendingOrder)
        std::ranges::stable_sort(order_, less);
    else
        std::ranges::stable_sort(order_, [&less](std::uint32_t a, std::uint32_t b) { return less(b, a); });

    // The inverse of order_. With bytes 5, 9, 7 sorted descending from the computed order, order_
    // is 1, 2, 0 and placeOf is 2, 0, 1, so an index on shown row 0 moves to row 2.
    std::vector<std::uint32_t> placeOf(order_.size());
    for (std::size_t place = 0; place < order_.size(); ++place)
        placeOf[order_[place]] = static_cast<std::uint32_t>(place);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(index(static_cast<int>(placeOf[rowsBefore[static_cast<std::size_t>(i)]]), before[i].column()));
    // Has to come before layoutChanged, or the views would find their selection and current cell
    // on whatever rows now stand at the old places.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace zwirnel
