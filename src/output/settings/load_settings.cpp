/*
 * Brings stored settings back into the main window and the options, search and status forms.
 * LoadSettings opens the current settings place and hands one loader per part to
 * ForEachSettingsPart, which makes the matching group current around it. The loaders apply values
 * one by one, and a value that yields nothing leaves its control as it was.
 */
#include "output/settings/settings.h"

#include "output/settings/settings_codecs.h"
#include "output/settings/settings_file.h"
#include "output/settings/settings_keys.h"
#include "output/settings/settings_values.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace zwirnel {

using namespace settings_keys;

namespace {

// The main window's bounds are those of its client area, as its normal geometry gives them
// back when storing.
void MoveClientArea(QWidget& window, int left, int top)
{
    // geometry() and setGeometry() both leave out the window frame, whereas move() places the
    // frame; mixing them would shift the window by the frame's thickness.
    QRect bounds = window.geometry();
    bounds.moveTopLeft({left, top});
    window.setGeometry(bounds);
}

void LoadMainValues(const QSettings& settings, const SettingsWindows& windows)
{
    QWidget& main = *windows.MainForm;
    // The condition asks whether a value was read, not what it is, so a stored "off" or 0 is
    // applied too.
    if (const auto on = ReadSwitch(settings, kSaveSettings))
        windows.OptionsForm->Settings->setChecked(*on);
    // The window's minimum size still holds.
    if (const auto width = ReadInteger(settings, kWidth))
        main.resize(*width, main.height());
    if (const auto height = ReadInteger(settings, kHeight))
        main.resize(main.width(), *height);
    if (const auto left = ReadInteger(settings, kLeft))
        MoveClientArea(main, *left, main.geometry().top());
    // Reads the geometry afresh, so the left edge set just before is kept.
    if (const auto top = ReadInteger(settings, kTop))
        MoveClientArea(main, main.geometry().left(), *top);
    // After the bounds, so that a maximised window returns to them.
    if (const auto state = ReadInteger(settings, kWindowState))
        windows.SetWindowState(*state);
    if (const auto widths = ReadString(settings, kGridPositions))
        StringToColumnWidths(*windows.ListHeader, *widths);
    if (const auto folder = ReadPath(settings, kLastDir))
        windows.SearchForm->SetSelectedFolder(*folder);
    if (const auto page = ReadInteger(settings, kSearchPage))
        windows.SearchForm->PageControl->setCurrentIndex(*page);
}

// kProtected here is a switch for the export; under the colours group the same key names a colour.
// The current group tells them apart, so this must run inside the export group.
void LoadExportValues(const QSettings& settings, const TOptionsForm& options)
{
    if (const auto title = ReadString(settings, kTitle)) {
        // The edit's limit holds for typing only; a longer stored title is kept whole.
        if (title->size() > options.ExportTitle->maxLength())
            options.ExportTitle->setMaxLength(static_cast<int>(title->size()));
        // QLineEdit cuts text set beyond its maximum length, so the limit has to be raised first.
        // With a limit of 50, a title of 60 characters raises it to 60, and it stays there.
        options.ExportTitle->setText(*title);
    }
    if (const auto on = ReadSwitch(settings, kW3C))
        options.ExportW3C->setChecked(*on);
    if (const auto on = ReadSwitch(settings, kProtected))
        options.ExportProtected->setChecked(*on);
    if (const auto marks = ReadString(settings, kSummary))
        StringToSummaryMarks(*options.ExportSummary, *marks);
}

void LoadColorValues(const QSettings& settings, const TOptionsForm& options)
{
    if (const auto color = ReadInteger(settings, kProtected))
        options.SProtected->setColor(ValueToColor(*color));
    if (const auto color = ReadInteger(settings, kDuplicate))
        options.SDuplicate->setColor(ValueToColor(*color));
    if (const auto color = ReadInteger(settings, kGroup))
        options.SGroup->setColor(ValueToColor(*color));
}

// Each coordinate is applied on its own, so a stored left edge takes effect even if no top edge is
// stored. move() counts the window frame in.
void LoadStatusValues(const QSettings& settings, TStatusForm& status)
{
    if (const auto left = ReadInteger(settings, kLeft))
        status.move(*left, status.y());
    if (const auto top = ReadInteger(settings, kTop))
        status.move(status.x(), *top);
}

}  // namespace

void LoadSettings(const SettingsWindows& windows)
{
    const auto settings = OpenZwirnelSettings();
    const TOptionsForm& options = *windows.OptionsForm;
    // The position in this list binds a loader to its group: main values, export, colours, status.
    // Swapping two would read keys from the wrong group.
    ForEachSettingsPart(*settings, {[&] { LoadMainValues(*settings, windows); },
                                    [&] { LoadExportValues(*settings, options); },
                                    [&] { LoadColorValues(*settings, options); },
                                    [&] { LoadStatusValues(*settings, *windows.StatusForm); }});
}

}  // namespace zwirnel
