// The road of a scan as a person takes it: search dialog, folder, OK, and the result in the
// main window; sorting by the header; stopping and closing while the scan runs.
#include "program_harness.h"

#include "common/text_forms.h"
#include "support/temp_tree.h"
#include "ui/dialogs/search_form.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <string>

namespace zwirnel::test {
namespace {

// Two sets: three files of 6 bytes and two of 5000; a same-size file that differs and one
// of its own size.
TempTree DuplicateFolder()
{
    const std::string picture(5000, 'x');
    return TempTree({File("a/one.txt", "hello\n"), File("a/other.txt", "hallo\n"), File("a/pic.bin", picture),
                     File("a/unique.txt", "only me"), File("b/one.txt", "hello\n"),
                     File("b/pic.bin", picture), File("b/zwei.txt", "hello\n")});
}

class ScanRoadTest : public ProgramTest {
protected:
    TStatusForm& Status() { return *windows.StatusForm; }
    TMainForm& Main() { return *windows.MainForm; }

    // The progress window once a scan has ended.
    void ExpectScanEnded()
    {
        EXPECT_EQ(Main().ScanObject.FStopped, 1);
        EXPECT_TRUE(Status().CancelButton->isEnabled());
        EXPECT_FALSE(Status().StopButton->isEnabled());
        EXPECT_FALSE(Status().PauseButton->isEnabled());
        EXPECT_EQ(Status().PauseButton->text(), "Pause");
        EXPECT_EQ(Main().windowTitle(), "Zwirnel");
    }

    // Scans the folder and presses "Stop" the first time `when` holds while the scan runs;
    // the scan then ends as usual and brings the main window back.
    void ScanStoppingWhen(const TempTree& tree, std::function<bool()> when)
    {
        DuringScan([this, when = std::move(when)] {
            if (!when())
                return false;
            Status().StopButton->click();
            return true;
        });
        ScanThroughDialog(tree.Root());
        ExpectScanEnded();
        EXPECT_TRUE(Main().isVisible());
    }

    // The size of the files below a set header.
    std::int64_t SetSize(const QModelIndex& header) { return ResultModel::NodeOf(Row(0, header))->data.Size; }
};

TEST_F(ScanRoadTest, ScanThroughTheDialogFillsListStatusBarAndProgressWindow)
{
    const TempTree tree = DuplicateFolder();
    ScanThroughDialog(tree.Root());

    EXPECT_FALSE(windows.SearchForm->isVisible());
    EXPECT_TRUE(Main().isVisible());
    EXPECT_TRUE(Main().ListView->isEnabled());
    ExpectScanEnded();
    EXPECT_TRUE(Status().isVisible());
    EXPECT_EQ(Status().windowTitle(), "Status: 100%");
    EXPECT_EQ(Status().ProgressBar->value(), 100);
    EXPECT_EQ(Status().StatusLabelContent->text(), "7 - Dateien gefunden...");

    ResultModel& model = *Main().ListModel;
    ASSERT_EQ(model.SetCount(), 2);
    int entries = 0;
    for (int set = 0; set < 2; ++set) {
        const QModelIndex header = Row(set);
        const int count = model.EntryCount(header);
        EXPECT_EQ(ResultModel::NodeOf(header)->Dummy, nkDupGroup);
        EXPECT_EQ(Text(header, 0), QString("Dateien: %1").arg(count));
        EXPECT_EQ(Text(header, 1), "");
        EXPECT_FALSE(header.data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_FALSE(header.data(Qt::CheckStateRole).isValid());
        EXPECT_TRUE(Main().ListView->isExpanded(header));
        for (int row = 0; row < count; ++row) {
            const QModelIndex entry = Row(row, header);
            const TreeNode& node = *ResultModel::NodeOf(entry);
            EXPECT_EQ(node.Dummy, nkDuplicate);
            EXPECT_EQ(Text(entry, 0).toStdString(), node.data.Name);
            EXPECT_EQ(Text(entry, 1).toStdString(), FormatSize(node.data.Size));
            EXPECT_EQ(Text(entry, 2).toStdString(), node.data.Ext());
            EXPECT_EQ(Text(entry, 3).toStdString(), node.data.Dir.Text());
            EXPECT_TRUE(node.data.Dir.starts_with(tree.Root())) << node.data.Dir.Text();
            EXPECT_EQ(entry.data(Qt::CheckStateRole), Qt::Unchecked);
            EXPECT_FALSE(entry.data(Qt::DecorationRole).value<QIcon>().isNull());
            ++entries;
        }
    }
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(Main().StatusbarText(0), "5  Duplikate");
    EXPECT_EQ(Main().StatusbarText(1).toStdString(), "9" + std::string(1, UserDecimalSeparator()) + "78 KB");
}

// The triangle points up for ascending and down for descending, in every column.
TEST_F(ScanRoadTest, TheHeaderShowsTheOrderOfTheList)
{
    const TempTree tree = DuplicateFolder();
    ScanThroughDialog(tree.Root());
    ResultModel& model = *Main().ListModel;
    ASSERT_EQ(model.SetCount(), 2);
    const QList<QIcon>& arrows = Main().HeaderImageList.images;
    ASSERT_EQ(arrows.size(), 2);
    const auto shownArrow = [&model](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::DecorationRole)
            .value<QIcon>()
            .pixmap(16)
            .toImage();
    };
    const QImage down = arrows.at(0).pixmap(16).toImage();
    const QImage up = arrows.at(1).pixmap(16).toImage();
    // After a scan the largest files stand first, and the header says so.
    EXPECT_EQ(SetSize(Row(0)), 5000);
    EXPECT_EQ(Main().Tree.Header.SortColumn, 1);
    EXPECT_EQ(Main().Tree.Header.SortDirection, sdDescending);
    EXPECT_EQ(shownArrow(1), down);

    // The selection stays on its node through every sort.
    const QModelIndex picked = Row(0, Row(0));
    const TreeNode* pickedNode = ResultModel::NodeOf(picked);
    Main().ListView->setCurrentIndex(picked);

    // So the first click turns the list round.
    ClickHeader(1);
    EXPECT_EQ(SetSize(Row(0)), 6);
    EXPECT_EQ(SetSize(Row(1)), 5000);
    EXPECT_EQ(shownArrow(1), up);
    EXPECT_EQ(Main().SelectedNode(), pickedNode);

    ClickHeader(1);
    EXPECT_EQ(SetSize(Row(0)), 5000);
    EXPECT_EQ(shownArrow(1), down);

    // Another column after a descending sort: that column, ascending.
    ClickHeader(0);
    EXPECT_EQ(Main().Tree.Header.SortColumn, 0);
    EXPECT_EQ(Main().Tree.Header.SortDirection, sdAscending);
    EXPECT_EQ(shownArrow(0), up);
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
    ClickHeader(0);
    // The sets' headers have no names: they keep their order, the larger set first.
    const QModelIndex small = Row(1);
    ASSERT_EQ(SetSize(small), 6);
    ASSERT_EQ(model.EntryCount(small), 3);
    EXPECT_EQ(Text(Row(0, small), 0), "zwei.txt");
    EXPECT_EQ(Text(Row(1, small), 0), "one.txt");
    EXPECT_EQ(Text(Row(2, small), 0), "one.txt");
    EXPECT_EQ(shownArrow(0), down);
    EXPECT_EQ(Main().SelectedNode(), pickedNode);
}

TEST_F(ScanRoadTest, StopDuringTheComparisonKeepsTheSetsFoundSoFar)
{
    const TempTree tree = DuplicateFolder();
    ScanStoppingWhen(tree, [this] { return Main().ScanObject.CountNodes(nkDupGroup) > 0; });
    // The list holds what was found so far, and the status line says that it is not all.
    EXPECT_EQ(Status().StatusLabelContent->text(), "Suche abgebrochen");
    ASSERT_EQ(Main().ListModel->SetCount(), 1);
    EXPECT_EQ(Main().StatusbarText(0), QString("%1  Duplikate").arg(Main().ListModel->EntryCount(Row(0))));
}

TEST_F(ScanRoadTest, StopWhileLookingForFilesEndsWithAnEmptyList)
{
    const TempTree tree = DuplicateFolder();
    ScanStoppingWhen(tree, [this] { return Status().StatusLabelContent->text() == "Suche Dateien..."; });
    EXPECT_EQ(Status().StatusLabelContent->text(), "Suche abgebrochen");
    EXPECT_EQ(Main().ListModel->SetCount(), 0);
    EXPECT_EQ(Main().StatusbarText(0), "0  Duplikate");
}

TEST_F(ScanRoadTest, ClosingTheMainWindowDuringAScanStopsIt)
{
    const TempTree tree = DuplicateFolder();
    DuringScan([this] {
        Main().close();
        return true;
    });
    ScanThroughDialog(tree.Root());

    ExpectScanEnded();
    EXPECT_EQ(Main().ListModel->SetCount(), 0);
    // The program is ending: the scan's end does not bring the window back.
    EXPECT_FALSE(Main().isVisible());
}

}  // namespace
}  // namespace zwirnel::test
