#include "ui/settings_mapping/window_settings.h"

#include "cleanup/protected_folders.h"
#include "common/shell/message_box.h"
#include "output/settings/settings_store.h"
#include "scan/scan_object.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/settings_mapping/widget_codecs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace zwirnel {

namespace {

StoredSettings::MainValues TakeMainValues(const SettingsWindows& windows)
{
    QWidget& main = *windows.MainForm;
    StoredSettings::MainValues values;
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
    return values;
}

StoredSettings::ExportValues TakeExportValues(const TOptionsForm& options)
{
    return {options.ExportTitle->text(), options.ExportW3C->isChecked(), options.ExportProtected->isChecked(),
            SummaryMarksToString(*options.ExportSummary)};
}

StoredSettings::ColorValues TakeColorValues(const TOptionsForm& options)
{
    return {RgbOf(options.SProtected->color()), RgbOf(options.SDuplicate->color()),
            RgbOf(options.SGroup->color()), RgbOf(options.SProtectedFolder->color())};
}

StoredSettings::StatusValues TakeStatusValues(const TStatusForm& status)
{
    return {status.x(), status.y()};
}

StoredSettings::FilterValues TakeFilterValues(const FilterSheet& filters)
{
    return {filters.MinSizeValue->value(), filters.MinSizeUnit->currentIndex(), filters.Patterns()};
}

}  // namespace

namespace {

void SayNotStored(const QString& file)
{
    ShowMessageBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n%1")
                       .arg(QDir::toNativeSeparators(file)),
                   kApplicationTitle, kMbOk | kMbIconError);
}

}  // namespace

void StoreSafetySettings(const TOptionsForm& options)
{
    if (const std::optional<QString> file = WriteSafetySettings({options.UseTrash->isChecked()}))
        SayNotStored(*file);
}

void StoreSettings(const SettingsWindows& windows)
{
    const TOptionsForm& options = *windows.OptionsForm;
    const StoredSettings values{TakeMainValues(windows), TakeExportValues(options), TakeColorValues(options),
                                TakeStatusValues(*windows.StatusForm), TakeFilterValues(*options.FilterPage)};
    // The user learns that the file was not replaced.
    if (const std::optional<QString> file = WriteStoredSettings(values))
        SayNotStored(*file);
}

}  // namespace zwirnel
