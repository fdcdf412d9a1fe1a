#pragma once

#include "scan/scan_filters.h"
#include "scan/scan_object.h"
#include "ui/dialogs/drive_list.h"
#include "ui/dialogs/sub_form.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace zwirnel {

class CheckableFolderModel;

// Where the user says what to scan: ticked drives, or ticked folders, or the one folder
// selected. OK hands the roots and the filters to the scan object and runs the scan.
class TSearchForm : public TTntSubForm {
public:
    using DriveSource = std::function<std::vector<DI>()>;
    using FilterSource = std::function<ScanFilters()>;

    // `drives` lists the drives at each showing; tests put fixed ones in its place.
    TSearchForm(TScanObject& scanObject, QWidget* parent, DriveSource drives = SystemDrives);

    QLabel* DescriptionLabel;
    QPushButton *ButtonOK, *ButtonCancel;
    QTabWidget* PageControl;
    QTreeWidget* DriveView;
    QTreeView* FolderTreeView;
    QMenu* PopupMenu;
    // Page "Verzeichnisse": the files below each ticked folder count as one copy.
    QCheckBox* IsolateBox;
    // What the scan lists: the sets of identical files (kListDuplicates), or the files
    // without a copy (kListUnique).
    QLabel* ListingLabel;
    QComboBox* ListingChoice;
    static constexpr int kListDuplicates = 0;
    static constexpr int kListUnique = 1;
    QAction *PSelectHDD, *PSelectAll, *PUnSelectAll;

    void FindClick();
    void CloseClick();
    void PSelectHDDClick();
    void SelectDrives(bool select);
    void PSelectAllClick();
    void PUnSelectAllClick();

    // The folder tree's current folder as the bytes of its path; empty when none is current.
    std::string SelectedFolder() const;
    void SetSelectedFolder(const std::string& path);
    // The ticked folders of the folder tree, as the bytes of their paths in byte order.
    std::vector<std::string> CheckedFolders() const;
    // Ticks these folders and no others; folders that are gone are left out, since nobody
    // could untick them.
    void SetCheckedFolders(const std::vector<std::string>& paths);

    // Where OK takes the filters of the scan from; without one a scan leaves out nothing.
    void SetFilterSource(FilterSource filters);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void FormResize();
    void MakeDrivePage();
    void MakeFolderPage();
    void MakeListingChoice();

    TScanObject& scanObject_;
    DriveSource driveSource_;
    std::vector<DI> drives_;  // one per item of DriveView, in the same order
    QWidget* SheetOne = nullptr;
    QWidget* SheetTwo = nullptr;
    CheckableFolderModel* folderModel_ = nullptr;
    FilterSource filterSource_;
};

}  // namespace zwirnel
