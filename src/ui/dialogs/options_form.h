#pragma once

#include "ui/dialogs/color_swatch.h"
#include "ui/dialogs/filter_sheet.h"
#include "ui/dialogs/sub_form.h"

#include <QColor>

#include <vector>

class QAction;
class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zwirnel {

// The colours of the list's rows until the user chooses others.
inline constexpr QRgb kDefaultProtectedColor = qRgb(170, 0, 0);
inline constexpr QRgb kDefaultDuplicateColor = qRgb(0, 0, 0);
inline constexpr QRgb kDefaultGroupColor = qRgb(128, 128, 128);
inline constexpr QRgb kDefaultProtectedFolderColor = qRgb(0, 128, 0);

// Holds every user option in its controls; the other windows read the controls when they
// need a value. There is no OK or Cancel: a change acts at once.
class TOptionsForm : public TTntSubForm {
    Q_OBJECT
public:
    explicit TOptionsForm(QWidget* parent);

    ColorSwatch *SProtected, *SDuplicate, *SGroup;
    ColorSwatch* SProtectedFolder;  // entries in protected folders
    QCheckBox* Settings;
    QCheckBox* UseTrash;  // the delete commands move files to the desktop's trash
    // Scans find sets of identical folders, and the list shows them in place of the file sets
    // inside them.
    QCheckBox* SameFolders;
    QLineEdit* ExportTitle;
    QListWidget* ExportSummary;
    QCheckBox *ExportProtected, *ExportW3C;
    FilterSheet* FilterPage;  // what scans leave out
    QComboBox* HTMLHeader;
    QColorDialog* ColorDialog;
    QTabWidget* PageControl;
    QAction *PMarkAll, *PMarkNon;

    void SetSummaryMarks(bool checked);
    void PMarkAllClick();
    void PMarkNonClick();
    void SetListViewColor(ColorSwatch* shape);
    void CloseClick();

signals:
    void ListViewColorChanged();  // the main window repaints its list
    void SameFoldersChanged(bool combined);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* MakeViewSheet();
    QWidget* MakeExportSheet();
    void FitToText();

    QGroupBox* colorGroup_ = nullptr;
    std::vector<QLabel*> colorLabels_;
    QPushButton* closeButton_ = nullptr;
    QColor lastChosenColor_ = Qt::black;  // the colour dialog starts with it, not the swatch's
};

}  // namespace zwirnel
