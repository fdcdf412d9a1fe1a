// "Ordnerübersicht...": the two tables of where the copies lie, computed off the user's thread,
// and a double-click that shows a row's sets in the list and offers to tick the entries in its
// folder.
#include "file_commands_harness.h"
#include "program_harness.h"

#include "common/text_forms.h"
#include "support/temp_tree.h"
#include "ui/dialogs/folder_overview_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <stop_token>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

// The overview window of the main window, once it was opened.
TFolderOverviewForm* OverviewOf(TMainForm& main)
{
    // The windows carry no meta object of their own, so Qt's lookup by class cannot find it.
    for (QObject* child : main.children())
        if (auto* form = dynamic_cast<TFolderOverviewForm*>(child))
            return form;
    return nullptr;
}

// Opens the overview and waits until its tables show.
TFolderOverviewForm* OpenOverview(TMainForm& main)
{
    main.MFolderOverview->trigger();
    TFolderOverviewForm* form = OverviewOf(main);
    if (form == nullptr || !QTest::qWaitForWindowExposed(form) ||
        !QTest::qWaitFor([form] { return !form->Computing(); }, 10000))
        return nullptr;
    return form;
}

std::vector<std::string> Column(const QTableView& table, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        texts.push_back(table.model()->index(row, column).data().toString().toStdString());
    return texts;
}

// Holds the overview's computations where a test wants them: Hold() makes the next one wait,
// once it has begun, until Release(); WaitForStop() makes the next one wait until it is told
// to stop.
class ComputationGate {
public:
    // What the window runs; `this` must outlive every computation it starts.
    std::function<FolderOverview(const FolderSnapshot&, std::stop_token)> Overview()
    {
        return [this](const FolderSnapshot& snapshot, std::stop_token stop) {
            const Mode mode = next_.exchange(Mode::Run);
            if (mode != Mode::Run) {
                begun_.release();
                if (mode == Mode::Hold) {
                    released_.acquire();
                } else {
                    QSemaphore stopped;
                    const std::stop_callback wake(stop, [&stopped] { stopped.release(); });
                    stopped.acquire();
                }
            }
            // A held computation that ends after the list changed must not be shown, whether or
            // not it heeds the stop.
            return OverviewOfFolders(snapshot);
        };
    }
    void Hold() { next_ = Mode::Hold; }
    void WaitForStop() { next_ = Mode::WaitForStop; }
    void WaitUntilBegun() { begun_.acquire(); }
    void Release() { released_.release(); }
    // Opens the overview of `main` anew through the gate and returns once its computation is held.
    void HoldNewComputation(TMainForm& main, TFolderOverviewForm& form)
    {
        form.Overview = Overview();
        Hold();
        form.close();
        main.MFolderOverview->trigger();
        WaitUntilBegun();
    }

private:
    enum class Mode { Run, Hold, WaitForStop };
    std::atomic<Mode> next_ = Mode::Run;
    // Qt's: the standard library's hang now and then in the Windows build under Wine.
    QSemaphore begun_;
    QSemaphore released_;
};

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
        form_ = OpenOverview(Main());
        ASSERT_NE(form_, nullptr);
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

TEST_F(FolderOverviewWindowTest, TheWindowSaysItComputesWithoutAWaitCursorAndClosingStopsIt)
{
    ComputationGate gate;
    gate.HoldNewComputation(Main(), *form_);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_TRUE(form_->Computing());
    EXPECT_TRUE(form_->ComputingNotice->isVisible());
    EXPECT_FALSE(form_->FolderTable->isVisible());
    EXPECT_EQ(form_->FolderTable->model()->rowCount(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form_->Computing(); }, 10000));
    EXPECT_FALSE(form_->ComputingNotice->isVisible());
    EXPECT_EQ(Column(*form_->FolderTable, 0), (std::vector<std::string>{"/c/", "/b/", "/a/"}));

    // Closed while it computes, the computation is told to stop; opened again, the window
    // computes anew.
    gate.WaitForStop();
    form_->close();
    Main().MFolderOverview->trigger();
    gate.WaitUntilBegun();
    form_->close();
    EXPECT_FALSE(form_->Computing());
    ASSERT_EQ(OpenOverview(Main()), form_);
    EXPECT_EQ(Column(*form_->PairTable, 0), (std::vector<std::string>{"/b/", "/a/"}));

    // The program's end destroys the window while it computes: it stops the computation and
    // waits only for that.
    gate.WaitForStop();
    form_->close();
    Main().MFolderOverview->trigger();
    gate.WaitUntilBegun();
    delete form_;
    EXPECT_EQ(OverviewOf(Main()), nullptr);
}

// A file deleted while the overview is being computed: the result of the list before is
// dropped, and the window shows the list as it is now.
using FolderOverviewChangeTest = FileCommandsTest;

TEST_F(FolderOverviewChangeTest, AnOverviewComputedBeforeTheListChangedIsDroppedForAFreshOne)
{
    TempTree tree({File("a/x.bin", std::string(3000, 'x')), File("b/x.bin", std::string(3000, 'x')),
                   File("c/x.bin", std::string(3000, 'x')), File("a/y.bin", std::string(200, 'y')),
                   File("b/y.bin", std::string(200, 'y'))});
    ScanThroughDialog(tree.Root());
    ASSERT_EQ(Main().ListModel->SetCount(), 2);
    TFolderOverviewForm* form = OpenOverview(Main());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PairTable->model()->rowCount(), 3);

    ComputationGate gate;
    gate.HoldNewComputation(Main(), *form);
    // The worker holds the overview of three folders while c/x.bin goes.
    BoxAnswers answers;
    Pick(IndexAt(tree.Path("c/x.bin")));
    Main().MDelete->trigger();
    ASSERT_EQ(NodeAt(tree.Path("c/x.bin")), nullptr);
    EXPECT_TRUE(form->Computing());
    // The held computation ends; once the fresh one has begun, whatever the old one sent back
    // has arrived, and it is not shown.
    gate.Hold();
    gate.Release();
    gate.WaitUntilBegun();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form->Computing());
    EXPECT_TRUE(form->ComputingNotice->isVisible());
    EXPECT_EQ(form->PairTable->model()->rowCount(), 0);
    gate.Release();
    ASSERT_TRUE(QTest::qWaitFor([form] { return !form->Computing(); }, 10000));
    EXPECT_EQ(form->FolderTable->model()->rowCount(), 2);
    EXPECT_EQ(Column(*form->PairTable, 2), (std::vector<std::string>{FormatSize(3200)}));

    // A double-click on the fresh row shows the sets that are there.
    const QRect cell = form->PairTable->visualRect(form->PairTable->model()->index(0, 0));
    QTest::mouseClick(form->PairTable->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(form->PairTable->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Main().ListModel->SetCount(), 2);
}

}  // namespace
}  // namespace zwirnel::test
