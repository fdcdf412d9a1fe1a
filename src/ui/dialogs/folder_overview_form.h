#pragma once

#include "scan/folder_overview.h"
#include "ui/dialogs/sub_form.h"

#include <functional>
#include <string>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zwirnel {

// "Ordnerübersicht": where the copies of the result lie, as two tables the user sorts by any
// column. A double-click on a row asks the main window to show that row's sets; then "Alle in
// diesem Ordner" ticks the entries in the row's (first) folder.
class TFolderOverviewForm : public TTntSubForm {
public:
    explicit TFolderOverviewForm(QWidget* parent);

    // The tables anew, each by its bytes, the largest first; no row chosen.
    void Fill(const FolderOverview& overview);

    // A row was double-clicked: its folder, and the other folder of a pair (empty for a folder).
    std::function<void(const std::string& first, const std::string& second)> RowChosen;
    // "Alle in diesem Ordner" for the folder of the row chosen last.
    std::function<void(const std::string& folder)> TickFolder;

    QTableView* FolderTable;
    QTableView* PairTable;
    QPushButton* TickButton;
    QPushButton* CloseButton;

private:
    void ChooseRow(const QTableView& table, int row);

    QStandardItemModel* folders_;
    QStandardItemModel* pairs_;
    std::string chosenFolder_;
};

}  // namespace zwirnel
