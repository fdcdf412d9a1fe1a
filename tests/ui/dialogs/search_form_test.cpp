/*
 * Tests the search form from the ticks and choices made in it to the scan it starts. Each scan
 * runs over real files in a temporary tree, with a fake clock and a scripted host, and Shape turns
 * the result tree into lines to compare. The form asks a callback for its drives at each showing,
 * so a test fills `drives` before Show. FindClick returns with the scan finished and the form
 * hidden, so a second search needs another Show. The last test measures how the widgets follow the
 * window's width.
 */
#include "ui/dialogs/search_form.h"

#include "dialog_harness.h"
#include "ui/main_window/box_answers.h"
#include "support/temp_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zwirnel {
namespace {

using test::File;

// Two folders with one pair of duplicates each: a scan's result tells which folders were
// scanned. They outlive the form: on Windows its folder tree watches the folders it shows
// through handles on them, and a folder that is still watched cannot be removed.
struct ScanFolders {
    // The sizes tell the pairs apart in a result: 4 bytes in a, listed as "set 4", and 6 bytes in
    // b, listed as "set 6".
    test::TempTree files{
        {File("a/1", "aaaa"), File("a/2", "aaaa"), File("b/1", "bbbbbb"), File("b/2", "bbbbbb")}};
};

// ScanFolders is a base and not a member, so the files are made before the form and removed after
// it.
struct SearchFormTest : ScanFolders, testing::Test {
    void Show()
    {
        form.show();
        // Lets the events queued by the showing run, so that the tests find a form that is laid
        // out.
        QApplication::processEvents();
    }
    std::vector<bool> Ticks() const
    {
        std::vector<bool> ticks;
        for (int row = 0; row < form.DriveView->topLevelItemCount(); ++row)
            ticks.push_back(form.DriveView->topLevelItem(row)->checkState(0) == Qt::Checked);
        return ticks;
    }
    void Tick(int row) { form.DriveView->topLevelItem(row)->setCheckState(0, Qt::Checked); }

    test::DialogScan run;
    std::vector<DI> drives;
    int showings = 0;
    // Declared last on purpose: the form uses `run`, and its callback reads `drives` and
    // `showings`, so these must be built before it and destroyed after it.
    TSearchForm form{run.scan, nullptr, [this] {
                         ++showings;
                         return drives;
                     }};
};

TEST_F(SearchFormTest, HardDiskCommandTicksFixedAndNetworkDrivesOnly)
{
    drives = {{"C", "/c/", kDriveFixed},
              {"D", "/d/", kDriveCdRom},
              {"E", "/e/", kDriveRemovable},
              {"N", "/n/", kDriveRemote},
              {"R", "/r/", kDriveRamDisk}};
    Show();
    // The expected ticks fall on C (fixed) and N (remote); CD, removable and RAM drives stay
    // clear.
    form.PSelectHDD->trigger();
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, true, false}));

    // A ticked CD drive stays ticked.
    form.PUnSelectAll->trigger();
    Tick(1);
    // The command adds ticks and takes none away.
    form.PSelectHDD->trigger();
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false, true, false}));

    form.PSelectAll->trigger();
    EXPECT_EQ(Ticks(), std::vector<bool>(5, true));
    form.PUnSelectAll->trigger();
    EXPECT_EQ(Ticks(), std::vector<bool>(5, false));
}

TEST_F(SearchFormTest, EveryShowingListsTheDrivesAnewUnticked)
{
    drives = {{"C", "/c/", kDriveFixed}};
    Show();
    // Everything is ticked before closing, so the clear boxes at the end prove that the list was
    // built anew.
    form.PSelectAll->trigger();
    form.CloseClick();
    EXPECT_FALSE(form.isVisible());

    drives.push_back({"N", "/n/", kDriveRemote});
    Show();
    EXPECT_EQ(showings, 2);
    EXPECT_EQ(form.DriveView->topLevelItem(1)->text(0), "N");
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false}));
}

struct SearchFormScanTest : SearchFormTest {
    SearchFormScanTest()
    {
        // Filled before Show, which is when the form asks for its drives.
        drives = {{"A", files.Path("a/"), kDriveFixed}, {"B", files.Path("b/"), kDriveFixed}};
        Show();
    }
    std::vector<std::string> Result() const { return test::Shape(run.tree, files.Root()); }
};

TEST_F(SearchFormScanTest, DrivePageScansTheTickedDrivesAndIgnoresTheFolder)
{
    // The chosen folder is a and the ticked drive is b, so the result shows which of the two the
    // page used.
    form.SetSelectedFolder(files.Path("a"));
    Tick(1);
    form.ButtonOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(run.scan.FRoots.empty());
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 6", "  b/1", "  b/2"}));
}

TEST_F(SearchFormScanTest, FolderPageScansTheFolderAndIgnoresTheTicks)
{
    // The other way round: drive b is ticked and folder a chosen, and this page must scan a.
    Tick(1);
    form.PageControl->setCurrentIndex(1);
    // A folder that is gone selects the deepest one of its path that still exists.
    form.SetSelectedFolder(files.Path("a") + "/gone/deeper");
    EXPECT_EQ(form.SelectedFolder(), files.Path("a"));
    form.FindClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 4", "  a/1", "  a/2"}));
}

TEST_F(SearchFormScanTest, FolderPageScansTheTickedFoldersOnceEachWithTheFilters)
{
    files.Add(File("a/sub/3", "aaaa"));
    files.Add(File("a/sub/4.tmp", "aaaa"));
    form.PageControl->setCurrentIndex(1);
    // Folder b is selected but not ticked; since there are ticks, it must not appear in the
    // result.
    form.SetSelectedFolder(files.Path("b"));
    // A folder written with its final separator is the same folder.
    form.SetCheckedFolders({files.Path("a/sub"), files.Path("a") + "/", files.Path("gone")});
    // The folder that does not exist is dropped, and the rest comes back in order and without a
    // final separator.
    EXPECT_EQ(form.CheckedFolders(), (std::vector<std::string>{files.Path("a"), files.Path("a/sub")}));
    form.SetFilterSource([] { return ScanFilters{.excludePatterns = {"*.tmp"}}; });
    form.FindClick();
    // The folder below the other ticked one is walked as part of it, not once more.
    EXPECT_EQ(run.scan.FFound, 3);
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 4", "  a/1", "  a/2", "  a/sub/3"}));
    EXPECT_EQ(run.scan.FFilters.excludePatterns, std::vector<std::string>{"*.tmp"});

    // Without ticks the selected folder is scanned, as before.
    form.SetCheckedFolders({});
    Show();
    form.FindClick();
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 6", "  b/1", "  b/2"}));
}

TEST_F(SearchFormScanTest, TheCopiesBetweenFoldersAndTheFilesWithoutACopyReachTheScan)
{
    // The two files named x are the only copies that lie in different folders, and lone has no
    // copy at all.
    files.Add(File("a/x", "between"));
    files.Add(File("b/x", "between"));
    files.Add(File("b/lone", "lone"));
    EXPECT_FALSE(form.IsolateBox->isChecked());
    EXPECT_EQ(form.ListingChoice->currentIndex(), TSearchForm::kListDuplicates);
    EXPECT_EQ(form.ListingChoice->currentText(), "Gleiche Dateien");
    form.PageControl->setCurrentIndex(1);
    form.SetCheckedFolders({files.Path("a"), files.Path("b")});
    form.IsolateBox->setChecked(true);
    form.FindClick();
    // The pairs 1 and 2 each lie within a single folder, so with the box ticked they are not
    // listed.
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 7", "  a/x", "  b/x"}));

    form.ListingChoice->setCurrentIndex(TSearchForm::kListUnique);
    EXPECT_EQ(form.ListingChoice->currentText(), "Dateien ohne Kopie");
    Show();
    form.FindClick();
    // The box is still ticked, so a file counts as unique if the other folder has no copy of it.
    // In b that makes 6 + 6 + 4 = 16 bytes, in a 4 + 4 = 8; x has a copy in both and is missing.
    EXPECT_EQ(Result(), (std::vector<std::string>{"folder b/ 16", "  b/1", "  b/2", "  b/lone", "folder a/ 8",
                                                  "  a/1", "  a/2"}));
    EXPECT_EQ(run.scan.FListing, ScanListing::unique);

    // The check box is the page "Verzeichnisse"'s: ticked drives are one copy anywhere.
    form.ListingChoice->setCurrentIndex(TSearchForm::kListDuplicates);
    form.PageControl->setCurrentIndex(0);
    Show();
    Tick(0);
    Tick(1);
    // The box stays ticked, but the drive page passes no isolation on: all three pairs are listed,
    // the largest files first.
    form.FindClick();
    EXPECT_FALSE(run.scan.FIsolate);
    EXPECT_EQ(Result(), (std::vector<std::string>{"set 7", "  a/x", "  b/x", "set 6", "  b/1", "  b/2", "set 4",
                                                  "  a/1", "  a/2"}));
}

TEST_F(SearchFormTest, EveryFolderOfTheTreeHasACheckBoxThatTicksIt)
{
    form.SetSelectedFolder(files.Path("a"));
    const QModelIndex folder = form.FolderTreeView->currentIndex();
    QAbstractItemModel& model = *form.FolderTreeView->model();
    ASSERT_TRUE(model.flags(folder) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.data(folder, Qt::CheckStateRole), Qt::Unchecked);
    // Sets the state through the model, as a click on the check box does, and the form has to
    // report the folder as ticked.
    model.setData(folder, Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(form.CheckedFolders(), std::vector<std::string>{files.Path("a")});
    model.setData(folder, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_TRUE(form.CheckedFolders().empty());
}

TEST_F(SearchFormScanTest, FolderPageWithoutAFolderScansAnEmptyRoot)
{
    form.PageControl->setCurrentIndex(1);
    // The fixture selects no folder, so the page starts its scan with an empty path.
    ASSERT_EQ(form.SelectedFolder(), "");
    form.FindClick();
    // Only a scan with a root shows progress; the empty root yields nothing.
    EXPECT_TRUE(run.host.progressWindowShown);
    EXPECT_EQ(run.host.statusText, "0 - Dateien gefunden...");
    EXPECT_TRUE(Result().empty());
}

TEST_F(SearchFormScanTest, NothingTickedRunsAScanThatDoesNothing)
{
    // The drive page is current and no drive is ticked, so the form closes and the scan ends as
    // stopped without a progress window.
    form.FindClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(run.host.progressWindowShown);
    EXPECT_EQ(run.scan.FStopped, 1);
}

// Takes the folders without the ready-made form, because the test needs a scan with a small
// capacity of its own.
struct SearchFormRoomTest : ScanFolders, testing::Test {};

TEST_F(SearchFormRoomTest, AWalkThatRunsOutOfRoomIsToldInAnErrorBoxOnceTheScanIsOver)
{
    // The tree holds four files and there is room for three, so the walk must run out.
    test::DialogScan run(WalkCapacity{.folders = 8, .files = 3});
    TSearchForm form{run.scan, nullptr, [this] { return std::vector<DI>{{"A", files.Root(), kDriveFixed}}; }};
    form.show();
    QApplication::processEvents();
    form.PSelectAll->trigger();
    // Has to be in place before the search starts, because the error box opens and waits for its
    // answer inside FindClick.
    test::BoxAnswers boxes("OK");
    form.FindClick();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "Zu viele Dateien oder Ordner für eine Suche. Die Suche wurde abgebrochen.");
    EXPECT_EQ(boxes.seen[0].caption, "Zwirnel");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    // After the abort the host must be back at rest, with its plain title and no busy window, and
    // the tree must hold no half-finished result.
    EXPECT_FALSE(run.host.mainWindowBusy);
    EXPECT_EQ(run.host.applicationTitle, "Zwirnel");
    EXPECT_TRUE(test::Shape(run.tree, files.Root()).empty());
}

TEST_F(SearchFormTest, WiderWindowWidensTheListsAndMovesTheButtons)
{
    Show();
    // Runs on both pages; the second pass starts from the window the first one widened, and a
    // failure prints its page.
    for (int page : {0, 1}) {
        form.PageControl->setCurrentIndex(page);
        QApplication::processEvents();
        struct Layout {
            int pages, drives, folders, column, ok, cancel;
        };
        auto layout = [this] {
            return Layout{form.PageControl->width(),    form.DriveView->width(),
                          form.FolderTreeView->width(), form.DriveView->columnWidth(0),
                          form.ButtonOK->x(),           form.ButtonCancel->x()};
        };
        const Layout before = layout();
        // Fixed distances before the resize: the column is 35 pixels narrower than its list, the
        // buttons are 85 wide with 5 between them, and the right margin equals the left one of the
        // pages.
        EXPECT_EQ(before.column, before.drives - 35);
        EXPECT_EQ(before.folders, before.drives);
        EXPECT_EQ(before.ok, before.cancel - 85 - 5);
        EXPECT_EQ(before.cancel + 85 + form.PageControl->x(), form.width());

        form.resize(form.width() + 100, form.height());
        QApplication::processEvents();
        const Layout after = layout();
        // All 100 new pixels go to the widths of the pages, the lists and the column, while the
        // buttons keep their size and move right by the same amount.
        EXPECT_EQ(after.pages, before.pages + 100) << page;
        EXPECT_EQ(after.drives, before.drives + 100) << page;
        EXPECT_EQ(after.folders, before.folders + 100) << page;
        EXPECT_EQ(after.column, before.column + 100) << page;
        EXPECT_EQ(after.ok, before.ok + 100) << page;
        EXPECT_EQ(after.cancel, before.cancel + 100) << page;
    }
}

}  // namespace
}  // namespace zwirnel
