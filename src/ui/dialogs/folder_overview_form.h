#pragma once

#include "scan/folder_overview.h"
#include "ui/dialogs/sub_form.h"

#include <QThreadPool>

#include <functional>
#include <memory>
#include <stop_token>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace zwirnel {

struct ComputedOverview;
class FolderOverviewModel;

// "Ordnerübersicht": where the copies of the result lie, as two tables the user sorts by any
// column. A double-click on a row asks the main window to show that row's sets; then "Alle in
// diesem Ordner" ticks the entries in the row's (first) folder. The overview is computed on a
// thread of the window's own, so the list goes on answering meanwhile.
class TFolderOverviewForm : public TTntSubForm {
public:
    explicit TFolderOverviewForm(QWidget* parent);
    // Stops a computation still running and waits for it: it posts to this window.
    ~TFolderOverviewForm() override;

    // Empties the tables and says that the overview is being computed from `snapshot`; the
    // tables fill once it is done. A computation begun before is stopped and its result
    // dropped, as is this one's when the window closes first.
    void Compute(FolderSnapshot snapshot);
    bool Computing() const;

    // The tables anew with `computed` (none for nullptr), each by its bytes, the largest
    // first; no row chosen.
    void Show(std::shared_ptr<const ComputedOverview> computed);

    // What the computation runs: OverviewOfFolders, unless a test holds it at a chosen moment.
    std::function<FolderOverview(const FolderSnapshot&, std::stop_token)> Overview = OverviewOfFolders;

    // A row was double-clicked: its folder, and the other folder of a pair (empty for a folder).
    std::function<void(const std::string& first, const std::string& second)> RowChosen;
    // "Alle in diesem Ordner" for the folder of the row chosen last.
    std::function<void(const std::string& folder)> TickFolder;

    QTableView* FolderTable;
    QTableView* PairTable;
    QPushButton* TickButton;
    QPushButton* CloseButton;
    QLabel* ComputingNotice;  // in place of the tables while the overview is computed

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ChooseRow(const QTableView& table, int row);
    // Lets go of the computation running, if any: it stops, and its result is not shown.
    void DropComputation();

    FolderOverviewModel* folders_;
    FolderOverviewModel* pairs_;
    std::string chosenFolder_;
    QStackedWidget* pages_;
    QWidget* tablesPage_;
    // Counts the computations begun; only the last one's result is shown.
    quint64 computation_ = 0;
    bool computing_ = false;
    std::stop_source stop_;
    QThreadPool computer_;
};

}  // namespace zwirnel
