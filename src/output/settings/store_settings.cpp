/*
 * Copies the state of the open windows into the settings store, and empties that store on request.
 * StoreSettings opens the store once and has four helpers write their values, each into the group
 * that ForEachSettingsPart has current at that moment; only then does it sync and look for a
 * failure. The helpers read straight from the widgets, so the windows must still exist when it is
 * called.
 */
#include "output/settings/settings.h"

#include "common/shell/message_box.h"
#include "output/settings/settings_codecs.h"
#include "output/settings/settings_file.h"
#include "output/settings/settings_keys.h"
#include "output/settings/settings_values.h"
#include "scan/scan_object.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace zwirnel {

using namespace settings_keys;

namespace {

// An int and not a bool, because ReadSwitch goes through ReadInteger, which refuses a bool variant
// as the wrong type.
int SwitchValue(const QCheckBox& box)
{
    return box.isChecked() ? 1 : 0;
}

void StoreMainValues(QSettings& settings, const SettingsWindows& windows)
{
    QWidget& main = *windows.MainForm;
    // Asked for before the window is restored below, which could otherwise change the answer.
    const int state = windows.GetWindowState();
    // Taken before the window leaves the maximised state, which it reaches only later.
    const QRect bounds = main.normalGeometry();
    if (main.isMaximized())
        main.setWindowState(main.windowState() & ~Qt::WindowMaximized);
    settings.setValue(kWidth, bounds.width());
    settings.setValue(kHeight, bounds.height());
    settings.setValue(kLeft, bounds.left());
    settings.setValue(kTop, bounds.top());
    settings.setValue(kWindowState, state);
    settings.setValue(kGridPositions, ColumnWidthsToString(*windows.ListHeader));
    settings.setValue(kSaveSettings, SwitchValue(*windows.OptionsForm->Settings));
    settings.setValue(kLastDir, PathValue(windows.SearchForm->SelectedFolder()));
    settings.setValue(kSearchPage, windows.SearchForm->PageControl->currentIndex());
}

void StoreExportValues(QSettings& settings, const TOptionsForm& options)
{
    settings.setValue(kTitle, options.ExportTitle->text());
    settings.setValue(kW3C, SwitchValue(*options.ExportW3C));
    settings.setValue(kProtected, SwitchValue(*options.ExportProtected));
    settings.setValue(kSummary, SummaryMarksToString(*options.ExportSummary));
}

void StoreColorValues(QSettings& settings, const TOptionsForm& options)
{
    settings.setValue(kProtected, ColorToValue(options.SProtected->color()));
    settings.setValue(kDuplicate, ColorToValue(options.SDuplicate->color()));
    settings.setValue(kGroup, ColorToValue(options.SGroup->color()));
}

void StoreStatusValues(QSettings& settings, const TStatusForm& status)
{
    // x() and y() count the window frame, while the main window's bounds leave it out.
    settings.setValue(kLeft, status.x());
    settings.setValue(kTop, status.y());
}

}  // namespace

void StoreSettings(const SettingsWindows& windows)
{
    const auto settings = OpenZwirnelSettings();
    const TOptionsForm& options = *windows.OptionsForm;
    // No group names are passed, so the order of the lambdas decides where the values land: main,
    // export, colours, status.
    ForEachSettingsPart(*settings, {[&] { StoreMainValues(*settings, windows); },
                                    [&] { StoreExportValues(*settings, options); },
                                    [&] { StoreColorValues(*settings, options); },
                                    [&] { StoreStatusValues(*settings, *windows.StatusForm); }});
    // The file is replaced as a whole or not at all; the user learns that it was not.
    settings->sync();
    // The status can show a failed write only once the sync has tried it.
    if (settings->status() == QSettings::AccessError)
        ShowMessageBox(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:\r\n%1")
                           .arg(QDir::toNativeSeparators(settings->fileName())),
                       kApplicationTitle, kMbOk | kMbIconError);
}

void DeleteSettings()
{
    const auto settings = OpenZwirnelSettings();
    settings->clear();
    // Written out before the file is removed: a change still pending would be flushed by the
    // destructor and could bring the file back.
    settings->sync();
    // Nothing of the program's is left behind, not even an empty file; the organisation's
    // folder stays.
    QFile::remove(settings->fileName());
}

}  // namespace zwirnel
