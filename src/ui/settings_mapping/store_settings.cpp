/*
 * Reads the current state of the windows into one settings value and writes it out, the
 * counterpart of LoadSettings. Small functions each take one group of values from its widgets. The
 * trash choice is written a second time to a store of its own, which can also be written alone and
 * which LoadSettings applies last. Failed writes are gathered and told in a single message box.
 */
#include "ui/settings_mapping/window_settings.h"

#include "cleanup/protected_folders.h"
#include "common/application_title.h"
#include "common/shell/message_box.h"
#include "output/settings/settings_store.h"
#include "scan/scan_object.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/settings_mapping/widget_codecs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>

namespace zwirnel {

namespace {

// Not a pure read: a maximised main window is told to leave that state on the way.
StoredSettings::MainValues TakeMainValues(const SettingsWindows& windows)
{
    QWidget& main = *windows.MainForm;
    StoredSettings::MainValues values;
    // Read before the maximised flag is cleared below, or a maximised window would be stored as a
    // normal one.
    values.WindowState = windows.GetWindowState();
    // Taken before the window leaves the maximised state, which it reaches only later.
    const QRect bounds = main.normalGeometry();
    if (main.isMaximized())
        main.setWindowState(main.windowState() & ~Qt::WindowMaximized);
    values.Width = bounds.width();
    values.Height = bounds.height();
    values.Left = bounds.left();
    values.Top = bounds.top();
    values.GridPositions = ColumnWidthsToString(*windows.ListHeader);
    values.SaveSettings = windows.OptionsForm->Settings->isChecked();
    values.LastDir = windows.SearchForm->SelectedFolder();
    values.SearchPage = windows.SearchForm->PageControl->currentIndex();
    values.UseTrash = windows.OptionsForm->UseTrash->isChecked();
    values.ProtectedDirs = windows.ProtectedDirs->Folders();
    values.CheckedDirs = windows.SearchForm->CheckedFolders();
    values.IsolateFolders = windows.SearchForm->IsolateBox->isChecked();
    // Stored as a yes or no, not as an index: any choice but the unique listing becomes false,
    // which loading turns back into the duplicates listing.
    values.UniqueFiles = windows.SearchForm->ListingChoice->currentIndex() == TSearchForm::kListUnique;
    values.WasteOrder = windows.WasteOrder->isChecked();
    values.SameFolders = windows.OptionsForm->SameFolders->isChecked();
    values.Preview = windows.PreviewToggle->isChecked();
    values.PreviewWidth = windows.GetPreviewWidth();
    return values;
}

// The values are matched by position. The two check boxes have the same type, so swapping them
// would still compile and store each under the other's name.
StoredSettings::ExportValues TakeExportValues(const TOptionsForm& options)
{
    return {options.ExportTitle->text(), options.ExportW3C->isChecked(), options.ExportProtected->isChecked(),
            SummaryMarksToString(*options.ExportSummary)};
}

StoredSettings::ColorValues TakeColorValues(const TOptionsForm& options)
{
    // Four values of one type, again matched by position: protected, duplicate, group, protected
    // folder.
    return {RgbOf(options.SProtected->color()), RgbOf(options.SDuplicate->color()),
            RgbOf(options.SGroup->color()), RgbOf(options.SProtectedFolder->color())};
}

StoredSettings::StatusValues TakeStatusValues(const TStatusForm& status)
{
    return {status.x(), status.y()};
}

StoredSettings::FilterValues TakeFilterValues(const FilterSheet& filters)
{
    // The unit is stored as its place in the combo box, so putting the units in another order
    // would change what stored settings mean. Loading skips a place the box does not have.
    return {filters.MinSizeValue->value(), filters.MinSizeUnit->currentIndex(), filters.Patterns()};
}

}  // namespace

namespace {

// One box for all the places that could not be written.
void SayNotStored(const QStringList& files)
{
    QStringList shown;
    for (const QString& file : files)
        shown << QDir::toNativeSeparators(file);
    ShowMessageBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n%1")
                       .arg(shown.join(QStringLiteral("\r\n"))),
                   kApplicationTitle, kMbOk | kMbIconError);
}

// Writes the same check box that the main values carry as UseTrash. On loading this one is applied
// after them and so wins where the two differ.
Outcome<> WriteSafetyOf(const TOptionsForm& options)
{
    return WriteSafetySettings({options.UseTrash->isChecked()});
}

}  // namespace

// Writes the trash choice alone and leaves the other settings as they are stored.
void StoreSafetySettings(const TOptionsForm& options)
{
    if (const Outcome<> written = WriteSafetyOf(options); !written)
        SayNotStored({QString::fromStdString(written.Why())});
}

void StoreSettings(const SettingsWindows& windows)
{
    const TOptionsForm& options = *windows.OptionsForm;
    const StoredSettings values{TakeMainValues(windows), TakeExportValues(options), TakeColorValues(options),
                                TakeStatusValues(*windows.StatusForm), TakeFilterValues(*options.FilterPage)};
    // The user learns that the file was not replaced.
    QStringList failed;
    // Both writes run while the list is built, before the loop looks at either result, so a
    // failure of the first does not keep the trash choice from being written. The box then names
    // one place or two.
    for (const Outcome<>& written : {WriteStoredSettings(values), WriteSafetyOf(options)}) {
        if (!written)
            failed << QString::fromStdString(written.Why());
    }
    if (!failed.isEmpty())
        SayNotStored(failed);
}

}  // namespace zwirnel
