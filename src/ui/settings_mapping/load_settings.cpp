#include "ui/settings_mapping/window_settings.h"

#include "cleanup/protected_folders.h"
#include "output/settings/settings_store.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/settings_mapping/widget_codecs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace zwirnel {

namespace {

// The main window's bounds are those of its client area, as its normal geometry gives them
// back when storing.
void MoveClientArea(QWidget& window, int left, int top)
{
    QRect bounds = window.geometry();
    bounds.moveTopLeft({left, top});
    window.setGeometry(bounds);
}

// Ends at a column width that is no number, as a wrong type ends the reading.
Outcome<> ApplyMainValues(const StoredSettings::MainValues& values, const SettingsWindows& windows)
{
    QWidget& main = *windows.MainForm;
    if (values.SaveSettings)
        windows.OptionsForm->Settings->setChecked(*values.SaveSettings);
    // The window's minimum size still holds.
    if (values.Width)
        main.resize(*values.Width, main.height());
    if (values.Height)
        main.resize(main.width(), *values.Height);
    if (values.Left)
        MoveClientArea(main, *values.Left, main.geometry().top());
    if (values.Top)
        MoveClientArea(main, main.geometry().left(), *values.Top);
    // After the bounds, so that a maximised window returns to them.
    if (values.WindowState)
        windows.SetWindowState(*values.WindowState);
    if (values.GridPositions) {
        if (Outcome<> widths = StringToColumnWidths(*windows.ListHeader, *values.GridPositions); !widths)
            return widths;
    }
    if (values.LastDir)
        windows.SearchForm->SetSelectedFolder(*values.LastDir);
    if (values.SearchPage)
        windows.SearchForm->PageControl->setCurrentIndex(*values.SearchPage);
    if (values.UseTrash)
        windows.OptionsForm->UseTrash->setChecked(*values.UseTrash);
    if (values.ProtectedDirs) {
        windows.ProtectedDirs->Clear();
        for (const std::string& folder : *values.ProtectedDirs)
            windows.ProtectedDirs->Add(folder);
    }
    if (values.CheckedDirs)
        windows.SearchForm->SetCheckedFolders(*values.CheckedDirs);
    if (values.IsolateFolders)
        windows.SearchForm->IsolateBox->setChecked(*values.IsolateFolders);
    if (values.UniqueFiles) {
        windows.SearchForm->ListingChoice->setCurrentIndex(*values.UniqueFiles ? TSearchForm::kListUnique
                                                                              : TSearchForm::kListDuplicates);
    }
    if (values.WasteOrder)
        windows.WasteOrder->setChecked(*values.WasteOrder);
    if (values.SameFolders)
        windows.OptionsForm->SameFolders->setChecked(*values.SameFolders);
    // The width first, so that a pane shown takes it.
    if (values.PreviewWidth)
        windows.SetPreviewWidth(*values.PreviewWidth);
    if (values.Preview)
        windows.PreviewToggle->setChecked(*values.Preview);
    return {};
}

void ApplyExportValues(const StoredSettings::ExportValues& values, const TOptionsForm& options)
{
    if (values.Title) {
        // The edit's limit holds for typing only; a longer stored title is kept whole.
        if (values.Title->size() > options.ExportTitle->maxLength())
            options.ExportTitle->setMaxLength(static_cast<int>(values.Title->size()));
        options.ExportTitle->setText(*values.Title);
    }
    if (values.W3C)
        options.ExportW3C->setChecked(*values.W3C);
    if (values.Protected)
        options.ExportProtected->setChecked(*values.Protected);
    if (values.Summary)
        StringToSummaryMarks(*options.ExportSummary, *values.Summary);
}

void ApplyColorValues(const StoredSettings::ColorValues& values, const TOptionsForm& options)
{
    if (values.Protected)
        options.SProtected->setColor(ColorOf(*values.Protected));
    if (values.Duplicate)
        options.SDuplicate->setColor(ColorOf(*values.Duplicate));
    if (values.Group)
        options.SGroup->setColor(ColorOf(*values.Group));
    if (values.ProtectedFolder)
        options.SProtectedFolder->setColor(ColorOf(*values.ProtectedFolder));
}

void ApplyFilterValues(const StoredSettings::FilterValues& values, FilterSheet& filters)
{
    // The field keeps a number within its range; an unknown unit leaves the unit as it is.
    if (values.MinSize)
        filters.MinSizeValue->setValue(*values.MinSize);
    if (values.MinSizeUnit && *values.MinSizeUnit >= 0 && *values.MinSizeUnit < filters.MinSizeUnit->count())
        filters.MinSizeUnit->setCurrentIndex(*values.MinSizeUnit);
    if (values.Exclude)
        filters.SetPatterns(*values.Exclude);
}

void ApplyStatusValues(const StoredSettings::StatusValues& values, TStatusForm& status)
{
    if (values.Left)
        status.move(*values.Left, status.y());
    if (values.Top)
        status.move(status.x(), *values.Top);
}

}  // namespace

namespace {

// The reading stops at a wrong value; everything before it is applied, in the same order, so
// that a bad column width stops the applying as early as a wrong type would.
Outcome<> ApplyStoredValues(const SettingsWindows& windows)
{
    const PartialRead<StoredSettings> read = ReadStoredSettings();
    if (Outcome<> main = ApplyMainValues(read.Read.Main, windows); !main)
        return main;
    ApplyExportValues(read.Read.Export, *windows.OptionsForm);
    ApplyColorValues(read.Read.Colors, *windows.OptionsForm);
    ApplyStatusValues(read.Read.Status, *windows.StatusForm);
    ApplyFilterValues(read.Read.Filter, *windows.OptionsForm->FilterPage);
    return read.Complete;
}

}  // namespace

Outcome<> LoadSettings(const SettingsWindows& windows)
{
    const Outcome<> stored = ApplyStoredValues(windows);
    // Kept on its own, it holds over what the settings may still say from earlier runs, and
    // whatever went wrong with them.
    const PartialRead<SafetySettings> safety = ReadSafetySettings();
    if (safety.Read.UseTrash)
        windows.OptionsForm->UseTrash->setChecked(*safety.Read.UseTrash);
    if (!stored)
        return stored;
    return safety.Complete;
}

}  // namespace zwirnel
