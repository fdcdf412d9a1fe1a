/*
 * Lets the program store its settings in one run and checks them in the next, with a look at the
 * stored values in between. A run begins with Start and stores or removes its settings when the
 * main window closes, depending on the switch in the options; the inner blocks end one run before
 * the next begins. Besides the full round trip the tests cover maximised and minimised windows,
 * stored bounds that are too small, deletion, the separately kept trash option and a store that
 * cannot be written.
 */
#include "settings_runs.h"

#include "common/path_text.h"
#include "common/shell/answer_modal.h"
#include "common/shell/message_box.h"
#include "support/native_path.h"
#include "ui/dialogs/application_windows.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/preview_pane.h"
#include "ui/main_window/result_list_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <vector>

namespace zwirnel::test {
namespace {

using SettingsRoundTrip = SettingsRunTest;

// Reads as many widths as the header has columns, so comparing them with the four expected ones
// also checks the number of columns.
std::vector<int> ColumnWidths(const TMainForm& main)
{
    std::vector<int> widths;
    for (int column = 0; column < main.ListView->header()->count(); ++column)
        widths.push_back(main.ListView->header()->sectionSize(column));
    return widths;
}

TEST_F(SettingsRoundTrip, WhatTheUserSetComesBackInTheNextRun)
{
    QTemporaryDir scanned;
    // The umlaut shows whether a path comes through the settings unharmed. The folder lies inside
    // the scanned one, which matters for the order of the checked folders below.
    const std::string folder = QStringToPath(scanned.filePath(QStringLiteral("Fotos ä")));
    const std::string scannedPath = QStringToPath(scanned.path());
    const std::string archive = Native("/srv/Archiv/");
    ASSERT_TRUE(QDir().mkpath(PathToQString(folder)));
    const QRect bounds(40, 30, 700, 450);
    const std::vector<int> widths{200, 60, 150, 500};
    {
        // The block ends the first run, so the second can get its values from the settings alone.
        auto run = Start();
        TMainForm& main = *run->MainForm;
        TOptionsForm& options = *run->OptionsForm;
        main.setGeometry(bounds);
        for (int column = 0; column < 4; ++column)
            main.ListView->header()->resizeSection(column, widths.at(static_cast<std::size_t>(column)));
        options.SProtected->setColor(QColor(1, 2, 3));
        options.SDuplicate->setColor(QColor(10, 20, 30));
        options.SGroup->setColor(QColor(200, 100, 50));
        options.SProtectedFolder->setColor(QColor(7, 8, 9));
        // Added without a separator at the end; the list adds one, as the check of the second run
        // shows. The archive path already has its own.
        main.ProtectedDirs.Add(folder);
        main.ProtectedDirs.Add(archive);
        options.ExportTitle->setText(QStringLiteral("Fotos <&> doppelt"));
        options.ExportSummary->item(1)->setCheckState(Qt::Unchecked);
        options.ExportSummary->item(4)->setCheckState(Qt::Unchecked);
        options.ExportW3C->setChecked(false);
        options.ExportProtected->setChecked(false);
        // Without this switch closing would keep nothing but the trash choice.
        options.Settings->setChecked(true);
        options.UseTrash->setChecked(true);
        run->SearchForm->PageControl->setCurrentIndex(1);
        run->SearchForm->SetSelectedFolder(folder);
        // Given with the inner folder first; the next run is expected to have the outer one first.
        run->SearchForm->SetCheckedFolders({folder, scannedPath});
        run->SearchForm->IsolateBox->setChecked(true);
        run->SearchForm->ListingChoice->setCurrentIndex(TSearchForm::kListUnique);
        options.FilterPage->MinSizeValue->setValue(12);
        options.FilterPage->MinSizeUnit->setCurrentIndex(FilterSheet::kKilobytes);
        options.FilterPage->SetPatterns({".git", "*.tmp"});
        run->StatusForm->move(15, 25);
        main.MWasteOrder->setChecked(true);
        EXPECT_FALSE(main.MPreview->isChecked());  // off until asked for
        // Switched on before the sizes are set, so that the pane is there to take the second of
        // them, 250.
        main.MPreview->setChecked(true);
        main.ListSplitter->setSizes({450, 250});
        main.close();
    }

    const StoredFile stored;
    EXPECT_EQ(stored.Text("Colors/Protected"), "197121");  // 0x030201: red in the lowest byte
    // Every width is followed by a comma, the last one too.
    EXPECT_EQ(stored.Text("GridPositions"), "200,60,150,500,");
    // One character for each item: the zeros at 1 and 4, counted from 0, are the two items
    // unchecked above.
    EXPECT_EQ(stored.Text("Export/Summary"), "1011011");
    EXPECT_EQ(stored.Text("SaveSettings"), "1");
    EXPECT_EQ(stored.Text("UseTrash"), "1");
    EXPECT_EQ(OpenSafetySettings()->value("UseTrash").toInt(), 1);  // kept on its own as well
    EXPECT_EQ(stored.Text("WindowState"), "0");

    auto run = Start();
    const TMainForm& main = *run->MainForm;
    const TOptionsForm& options = *run->OptionsForm;
    EXPECT_EQ(main.geometry(), bounds);
    EXPECT_EQ(ColumnWidths(main), widths);
    EXPECT_EQ(options.SProtected->color(), QColor(1, 2, 3));
    EXPECT_EQ(options.SDuplicate->color(), QColor(10, 20, 30));
    EXPECT_EQ(options.SGroup->color(), QColor(200, 100, 50));
    EXPECT_EQ(options.SProtectedFolder->color(), QColor(7, 8, 9));
    EXPECT_EQ(main.ProtectedDirs.Folders(),
              (std::vector<std::string>{platform::WithTrailingSeparator(folder), archive}));
    EXPECT_EQ(options.ExportTitle->text(), "Fotos <&> doppelt");
    EXPECT_EQ(options.ExportSummary->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(options.ExportSummary->item(4)->checkState(), Qt::Unchecked);
    EXPECT_EQ(options.ExportSummary->item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(options.ExportW3C->isChecked());
    EXPECT_FALSE(options.ExportProtected->isChecked());
    EXPECT_TRUE(options.Settings->isChecked());
    EXPECT_TRUE(options.UseTrash->isChecked());
    EXPECT_EQ(run->SearchForm->PageControl->currentIndex(), 1);
    EXPECT_EQ(run->SearchForm->SelectedFolder(), folder);
    // The order is not the one they were set in: the outer folder comes before the one inside it.
    EXPECT_EQ(run->SearchForm->CheckedFolders(), (std::vector<std::string>{scannedPath, folder}));
    EXPECT_TRUE(run->SearchForm->IsolateBox->isChecked());
    EXPECT_EQ(run->SearchForm->ListingChoice->currentIndex(), TSearchForm::kListUnique);
    // 12 in kilobytes is 12 << 10 = 12288 bytes.
    EXPECT_EQ(options.FilterPage->Filters(),
              (ScanFilters{.minSize = 12 << 10, .excludePatterns = {".git", "*.tmp"}}));
    EXPECT_EQ(run->StatusForm->pos(), QPoint(15, 25));
    EXPECT_TRUE(main.MWasteOrder->isChecked());
    EXPECT_TRUE(main.MPreview->isChecked());
    EXPECT_TRUE(main.Preview->isVisible());
    EXPECT_EQ(main.PreviewWidth(), 250);
}

TEST_F(SettingsRoundTrip, AMaximisedWindowKeepsItsNormalBoundsAndIsMaximisedInTheNextRun)
{
    const QRect bounds(60, 50, 640, 420);
    {
        auto run = Start();
        TMainForm& main = *run->MainForm;
        main.setGeometry(bounds);
        main.showMaximized();
        QCoreApplication::processEvents();
        // If maximising left the bounds as they were, the checks of the stored bounds below would
        // prove nothing.
        ASSERT_NE(main.geometry(), bounds);
        run->OptionsForm->Settings->setChecked(true);
        main.close();
        EXPECT_FALSE(main.isMaximized());  // visibly back to normal before it goes
    }
    const StoredFile stored;
    EXPECT_EQ(stored.Text("WindowState"), "1");
    // Stored are the bounds from before maximising, together with state 1; otherwise the next run
    // would have no normal size to go back to.
    EXPECT_EQ(QRect(stored.Text("Left").toInt(), stored.Text("Top").toInt(), stored.Text("Width").toInt(),
                    stored.Text("Height").toInt()),
              bounds);

    auto run = Start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(run->MainForm->isMaximized());
    // The maximised window must still know the bounds it returns to.
    EXPECT_EQ(run->MainForm->normalGeometry(), bounds);
}

// The third value of WindowState, besides 0 for a normal and 1 for a maximised window.
TEST_F(SettingsRoundTrip, AMinimisedProgramStoresStateTwo)
{
    auto run = Start();
    run->OptionsForm->Settings->setChecked(true);
    MinimizeApplication();
    QCoreApplication::processEvents();
    // Closed while still minimised, because the state is stored at closing; restoring comes after
    // it and does not change what was stored.
    run->MainForm->close();
    RestoreApplication();
    EXPECT_EQ(StoredFile().Text("WindowState"), "2");
}

TEST_F(SettingsRoundTrip, TheMainWindowsMinimumSizeLimitsStoredBounds)
{
    const auto settings = OpenZwirnelSettings();
    settings->setValue("Width", 100);
    settings->setValue("Height", 50);
    // The edit's limit of 255 characters is for typing; a longer stored title is kept whole.
    settings->setValue("Export/Title", QString(300, 'T'));
    // The settings object stays open while the program starts, so its values have to be written
    // out explicitly.
    settings->sync();
    auto run = Start();
    // The stored 100 x 50 is raised to the smallest size the window allows.
    EXPECT_EQ(run->MainForm->size(), QSize(500, 400));
    EXPECT_EQ(run->OptionsForm->ExportTitle->text(), QString(300, 'T'));
    // Typing still cannot make it longer.
    QTest::keyClick(run->OptionsForm->ExportTitle, Qt::Key_Backspace);
    // After the backspace 299 characters are left, still above the limit of 255, so neither x nor
    // y is taken.
    QTest::keyClicks(run->OptionsForm->ExportTitle, "xy");
    EXPECT_EQ(run->OptionsForm->ExportTitle->text().size(), 299);
}

TEST_F(SettingsRoundTrip, OnlyTheProgramsOwnFileIsRead)
{
    // Without an application name this is the place for the whole organisation, to which QSettings
    // falls back by default when a program's own settings lack a key. The 700 stored there must
    // not reach the window, which keeps its default width of 829.
    QSettings organisation(QSettings::NativeFormat, QSettings::UserScope,
                           CurrentSettingsPlace().Organisation);
    organisation.setValue("Width", 700);
    organisation.sync();
    auto run = Start();
    EXPECT_EQ(run->MainForm->width(), 829);
    // Removes the width again, as it lies outside the program's own settings.
    organisation.clear();
}

TEST_F(SettingsRoundTrip, ClosingWithTheSwitchOffRemovesEverythingButTheOrganisationFolder)
{
    ASSERT_TRUE(SettingsAreTheTestsOwn());  // never the real user's settings
#ifndef _WIN32
    // On Unix systems the native format is a file below the configuration folder, which the
    // environment sets for the test.
    EXPECT_EQ(OpenZwirnelSettings()->fileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + "/Q57/Zwirnel.conf");
#endif
    {
        auto run = Start();
        run->OptionsForm->Settings->setChecked(true);
        run->MainForm->close();
    }
    // Makes sure that the first run has stored something, or the deletion below would be shown on
    // an empty place.
    ASSERT_EQ(StoredFile()->childGroups(), QStringList({"Colors", "Export", "Filter", "Status"}));
    {
        auto run = Start();
        ASSERT_TRUE(run->OptionsForm->Settings->isChecked());
        run->OptionsForm->Settings->setChecked(false);
        run->MainForm->close();
    }
    // The program's settings are gone, but the organisation's place stays, as it may hold more
    // than this program's settings.
    EXPECT_FALSE(SettingsStored());
    EXPECT_TRUE(OrganisationStored());
    EXPECT_TRUE(StoredFile()->allKeys().isEmpty());

    auto run = Start();
    EXPECT_FALSE(run->OptionsForm->Settings->isChecked());
    EXPECT_FALSE(run->OptionsForm->UseTrash->isChecked());
    // With nothing stored the window opens in its default size.
    EXPECT_EQ(run->MainForm->size(), QSize(829, 522));
}

// The trash option keeps files safe: a run that keeps no settings keeps it all the same, in a
// place of its own, which goes only when everything stored goes.
TEST_F(SettingsRoundTrip, TheTrashOptionOutlivesARunThatKeepsNoSettings)
{
    // True comes first, so the second pass finds a stored 1 and has to replace it with 0.
    for (const bool trash : {true, false}) {
        SCOPED_TRACE(trash ? "trash" : "no trash");
        {
            auto run = Start();
            // The settings switch must be off, or the ordinary settings could carry the choice
            // into the next run.
            ASSERT_FALSE(run->OptionsForm->Settings->isChecked());
            run->OptionsForm->UseTrash->setChecked(trash);
            run->MainForm->close();
        }
        EXPECT_FALSE(SettingsStored());
        EXPECT_EQ(OpenSafetySettings()->value("UseTrash").toInt(), trash ? 1 : 0);
        auto run = Start();
        EXPECT_EQ(run->OptionsForm->UseTrash->isChecked(), trash);
    }

    {
        // The loop ended with the option off, so it is switched on once more; otherwise the check
        // after the deletion would hold even if nothing had been deleted.
        auto run = Start();
        run->OptionsForm->UseTrash->setChecked(true);
        run->MainForm->close();
    }
    DeleteSettings();
    EXPECT_FALSE(OpenSafetySettings()->contains("UseTrash"));
    auto run = Start();
    EXPECT_FALSE(run->OptionsForm->UseTrash->isChecked());
}

TEST_F(SettingsRoundTrip, AStoreThatCannotBeWrittenIsReportedAndTheWindowStillCloses)
{
    // Declared before the run and so destroyed after it: the settings cannot be written for as
    // long as the program lives.
    const UnwritableSettings unwritable;
    auto run = Start();
    // With the switch on, closing has to write and so meets the failure.
    run->OptionsForm->Settings->setChecked(true);
    // In place before the closing, as the box comes up during it and waits for an answer.
    const MessageBoxesAnsweredOk boxes;
    const std::vector<SeenMessageBox>& seen = boxes.Seen();
    run->MainForm->close();

    ASSERT_EQ(seen.size(), 1U);
    EXPECT_TRUE(seen[0].text.startsWith("Die Einstellungen konnten nicht gespeichert werden:"))
        << seen[0].text.toStdString();
    EXPECT_EQ(seen[0].caption, "Zwirnel");
    EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(run->MainForm->isVisible());
}

}  // namespace
}  // namespace zwirnel::test
