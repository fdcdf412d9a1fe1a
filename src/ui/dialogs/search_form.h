#pragma once

#include "scan/scan_object.h"
#include "ui/dialogs/drive_list.h"
#include "ui/dialogs/sub_form.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QFileSystemModel;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeView;
class QTreeWidget;

namespace zwirnel {

// Where the user says what to scan: ticked drives, or one folder. OK hands the roots to the
// scan object and runs the scan.
class TSearchForm : public TTntSubForm {
public:
    using DriveSource = std::function<std::vector<DI>()>;

    // `drives` lists the drives at each showing; tests put fixed ones in its place.
    TSearchForm(TScanObject& scanObject, QWidget* parent, DriveSource drives = SystemDrives);

    QLabel* DescriptionLabel;
    QPushButton *ButtonOK, *ButtonCancel;
    QTabWidget* PageControl;
    QTreeWidget* DriveView;
    QTreeView* FolderTreeView;
    QMenu* PopupMenu;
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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormShow();
    void FormResize();
    void MakeDrivePage();
    void MakeFolderPage();

    TScanObject& scanObject_;
    DriveSource driveSource_;
    std::vector<DI> drives_;  // one per item of DriveView, in the same order
    QWidget* SheetOne = nullptr;
    QWidget* SheetTwo = nullptr;
    QFileSystemModel* folderModel_ = nullptr;
};

}  // namespace zwirnel
