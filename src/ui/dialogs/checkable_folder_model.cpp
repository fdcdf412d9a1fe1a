/*
 * Adds a check box to column 0 of Qt's file system model. The ticks live in a set of path bytes
 * rather than in the model's nodes: data reads the set, setData changes it, and other columns and
 * roles go to the base class.
 */
#include "ui/dialogs/checkable_folder_model.h"

#include "common/path_text.h"

#include <QFile>

namespace zwirnel {

CheckableFolderModel::CheckableFolderModel(QObject* parent) : QFileSystemModel(parent) {}

Qt::ItemFlags CheckableFolderModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QFileSystemModel::flags(index);
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CheckableFolderModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == 0)
        return ticked_.contains(PathBytes(index)) ? Qt::Checked : Qt::Unchecked;
    return QFileSystemModel::data(index, role);
}

bool CheckableFolderModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0)
        return QFileSystemModel::setData(index, value, role);
    // Only a full Checked ticks the folder; any other state removes it.
    if (value.value<Qt::CheckState>() == Qt::Checked)
        ticked_.insert(PathBytes(index));
    else
        ticked_.erase(PathBytes(index));
    // Views repaint the box on this signal; the set alone tells them nothing.
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

std::vector<std::string> CheckableFolderModel::TickedFolders() const
{
    return {ticked_.begin(), ticked_.end()};
}

void CheckableFolderModel::SetTickedFolders(const std::vector<std::string>& folders)
{
    // Replaces the whole set, so earlier ticks vanish and duplicates collapse.
    ticked_ = {folders.begin(), folders.end()};
}

std::string CheckableFolderModel::PathBytes(const QModelIndex& index) const
{
    return QStringToPath(filePath(index));
}

}  // namespace zwirnel
