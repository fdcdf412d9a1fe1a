// "Ordnerübersicht...": the two tables of where the copies lie, and a double-click that shows a
// row's sets in the list and offers to tick the entries in its folder.
#include "program_harness.h"

#include "ui/dialogs/folder_overview_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class FolderOverviewWindowTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // /a/ and /b/ share a set of 100-byte files and one of 10-byte files; /b/ and /c/ one of
    // 1000-byte files; /d/ holds a set of its own.
    void SetUp() override
    {
        ProgramTest::SetUp();
        Main().DetachResult();
        AddSet(100, {"/a/", "/b/"});
        AddSet(1000, {"/b/", "/c/", "/c/"});
        AddSet(5, {"/d/", "/d/"});
        AddSet(10, {"/b/", "/a/"});
        Main().AttachResult();
        QTest::qWait(1);  // the idle handler enables the commands
        ASSERT_TRUE(Main().MFolderOverview->isEnabled());
        Main().MFolderOverview->trigger();
        // The windows carry no meta object of their own, so Qt's lookup by class cannot find it.
        for (QObject* child : Main().children())
            if (auto* form = dynamic_cast<TFolderOverviewForm*>(child))
                form_ = form;
        ASSERT_NE(form_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    }

    void AddSet(std::int64_t size, const std::vector<std::string>& folders)
    {
        TreeNode* set = Main().Tree.AddChild(nullptr);
        set->Dummy = nkDupGroup;
        set->data.Size = size;
        set->Expanded = true;
        int name = 0;
        for (const std::string& folder : folders) {
            TreeNode* entry = Main().Tree.AddChild(set);
            Main().Tree.SetFile(*entry, "f" + std::to_string(name++), folder, size);
            entry->Dummy = nkDuplicate;
            entry->CheckType = ctCheckBox;
        }
    }

    static std::vector<std::string> Column(const QTableView& table, int column)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < table.model()->rowCount(); ++row)
            texts.push_back(table.model()->index(row, column).data().toString().toStdString());
        return texts;
    }

    static void DoubleClick(QTableView& table, int row)
    {
        const QRect cell = table.visualRect(table.model()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        // A view takes a double click only after the press and release of the first click.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The sizes of the sets the list shows.
    std::vector<std::int64_t> ShownSets()
    {
        std::vector<std::int64_t> sizes;
        for (int set = 0; set < Main().ListModel->SetCount(); ++set)
            sizes.push_back(ResultModel::NodeOf(Main().ListModel->SetIndex(set))->data.Size);
        return sizes;
    }

    TFolderOverviewForm* form_ = nullptr;
};

TEST_F(FolderOverviewWindowTest, TheTablesListFoldersAndPairsByBytesAndSortByAnyColumn)
{
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(form_->windowTitle(), "Ordnerübersicht");
    QTableView& folders = *form_->FolderTable;
    EXPECT_EQ(Column(folders, 0), (std::vector<std::string>{"/c/", "/b/", "/a/"}));
    EXPECT_EQ(Column(folders, 1), (std::vector<std::string>{"2", "3", "2"}));
    EXPECT_EQ(Column(folders, 3), (std::vector<std::string>{"/b/", "/c/", "/b/"}));
    EXPECT_EQ(Column(*form_->PairTable, 0), (std::vector<std::string>{"/b/", "/a/"}));
    EXPECT_EQ(Column(*form_->PairTable, 1), (std::vector<std::string>{"/c/", "/b/"}));

    // By the count, as a number: 3 before 2 descending, whatever the texts.
    folders.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(Column(folders, 0).front(), "/b/");
    folders.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(Column(folders, 0), (std::vector<std::string>{"/a/", "/b/", "/c/"}));
}

TEST_F(FolderOverviewWindowTest, ADoubleClickShowsTheRowsSetsAndTicksInItsFolderOnRequest)
{
    EXPECT_FALSE(form_->TickButton->isEnabled());
    DoubleClick(*form_->PairTable, 1);  // /a/ and /b/
    EXPECT_EQ(ShownSets(), (std::vector<std::int64_t>{100, 10}));
    EXPECT_TRUE(Main().ListModel->Filtered());
    EXPECT_EQ(Main().ListView->currentIndex(), Main().ListModel->SetIndex(0));
    EXPECT_NE(Main().FilterLine().indexOf("Ordnerübersicht"), -1);

    ASSERT_TRUE(form_->TickButton->isEnabled());
    form_->TickButton->click();
    int ticked = 0;
    for (const TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
        if (node->CheckState == csCheckedNormal) {
            EXPECT_EQ(node->data.Dir, std::string_view("/a/"));
            ++ticked;
        }
    }
    EXPECT_EQ(ticked, 2);

    // A folder's row: every set with a copy in another folder.
    DoubleClick(*form_->FolderTable, 1);  // /b/
    EXPECT_EQ(ShownSets(), (std::vector<std::int64_t>{100, 1000, 10}));

    // Escape in the empty filter field shows every set again.
    QTest::keyClick(Main().FilterEdit, Qt::Key_Escape);
    EXPECT_EQ(Main().ListModel->SetCount(), 4);
    EXPECT_FALSE(Main().ListModel->Filtered());
}

TEST_F(FolderOverviewWindowTest, ANewResultClosesTheOverview)
{
    Main().DetachResult();
    EXPECT_FALSE(form_->isVisible());
    Main().AttachResult();
}

}  // namespace
}  // namespace zwirnel::test
