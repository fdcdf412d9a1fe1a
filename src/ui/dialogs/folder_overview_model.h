#pragma once

#include "scan/folder_overview.h"

#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <vector>

namespace zwirnel {

// An overview with the snapshot its folder texts belong to.
struct ComputedOverview {
    FolderSnapshot snapshot;
    FolderOverview overview;
};

// One table of the overview, the folders or the pairs, over the computed rows themselves: the
// cells are put into words only when the view draws them, so that even a result of many
// thousand pairs shows at once. Sorts by any column, numbers as numbers.
class FolderOverviewModel : public QAbstractTableModel {
public:
    enum class Table { Folders, Pairs };

    FolderOverviewModel(Table table, QObject* parent);

    // The rows of `computed` in its order, or none.
    void Show(std::shared_ptr<const ComputedOverview> computed);
    // The folder in a cell of a folder's column; nullptr in any other cell.
    const std::string* FolderAt(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    // What a cell shows: a folder, or a number; `count` numbers are files, others bytes.
    struct Cell {
        const std::string* folder = nullptr;
        std::int64_t number = 0;
        bool count = false;
    };
    Cell CellAt(std::size_t computedRow, int column) const;

    Table table_;
    std::shared_ptr<const ComputedOverview> computed_;
    std::vector<std::uint32_t> order_;  // the computed rows in the order shown
};

}  // namespace zwirnel
