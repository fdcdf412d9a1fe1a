#pragma once

#include <QFileSystemModel>

#include <set>
#include <string>
#include <vector>

namespace zwirnel {

// The folder tree's model with a check box on every folder, unticked until the user ticks
// it. The ticks are kept by the folder's path bytes, so that they hold for folders the
// model has not read yet.
class CheckableFolderModel : public QFileSystemModel {
public:
    explicit CheckableFolderModel(QObject* parent);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The ticked folders in byte order of their paths.
    std::vector<std::string> TickedFolders() const;
    // Ticks exactly these folders; a view shows them at its next painting.
    void SetTickedFolders(const std::vector<std::string>& folders);

    std::string PathBytes(const QModelIndex& index) const;

private:
    std::set<std::string> ticked_;
};

}  // namespace zwirnel
