// "Nach verschwendetem Platz ordnen": the sets whose extra copies take the most bytes first,
// and how the toggle and the header's sort give way to each other.
#include "program_harness.h"

#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QTest>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class WasteOrderTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // Sets named by their file size: 100 x 2 wastes 100, 10 x 30 wastes 290, 1000 x 2 wastes
    // 1000; between them the access-denied list, which wastes nothing. Handed to the list the
    // way a scan hands over its result.
    void BuildResult()
    {
        Main().DetachResult();
        AddSet(100, 2);
        AddSet(10, 30);
        TreeNode* denied = Main().Tree.AddChild(nullptr);
        denied->Dummy = nkDeniedGroup;
        denied->data.Name = Main().Tree.KeepName("Zugriff verweigert.");
        denied->data.Size = -1;
        Main().Tree.SetFile(*Main().Tree.AddChild(denied), "secret", "/locked/", 5);
        AddSet(1000, 2);
        Main().AttachResult();
    }

    void AddSet(std::int64_t size, int entries)
    {
        TreeNode* set = Main().Tree.AddChild(nullptr);
        set->Dummy = nkDupGroup;
        set->data.Size = size;
        for (int i = 0; i < entries; ++i) {
            TreeNode* entry = Main().Tree.AddChild(set);
            Main().Tree.SetFile(*entry, "f" + std::to_string(i), "/d" + std::to_string(size) + "/", size);
            entry->Dummy = nkDuplicate;
            entry->CheckType = ctCheckBox;
        }
    }

    // The sets' sizes as the list shows them, and as the tree links them (the report's order).
    std::vector<std::int64_t> ListOrder() const
    {
        std::vector<std::int64_t> sizes;
        for (int set = 0; set < windows.MainForm->ListModel->SetCount(); ++set)
            sizes.push_back(ResultModel::NodeOf(windows.MainForm->ListModel->SetIndex(set))->data.Size);
        return sizes;
    }
    std::vector<std::int64_t> TreeOrder() const
    {
        std::vector<std::int64_t> sizes;
        for (const TreeNode* node = windows.MainForm->Tree.GetFirst(); node; node = node->NextSibling())
            sizes.push_back(node->data.Size);
        return sizes;
    }
};

TEST_F(WasteOrderTest, TheToggleOrdersByWasteAndOffSortsByTheHeaderAgain)
{
    BuildResult();
    ASSERT_FALSE(Main().MWasteOrder->isChecked());
    EXPECT_EQ(ListOrder(), (std::vector<std::int64_t>{100, 10, -1, 1000}));  // as handed over

    Main().MWasteOrder->trigger();
    ASSERT_TRUE(Main().MWasteOrder->isChecked());
    const std::vector<std::int64_t> byWaste{1000, 10, 100, -1};
    EXPECT_EQ(ListOrder(), byWaste);
    EXPECT_EQ(TreeOrder(), byWaste);
    // No column's arrow while no column orders the list.
    for (int column = 0; column < Main().ListModel->columnCount(); ++column)
        EXPECT_FALSE(Main().ListModel->headerData(column, Qt::Horizontal, Qt::DecorationRole).isValid());

    // Off: the header's column and direction (size, ascending) order the list again.
    Main().MWasteOrder->trigger();
    EXPECT_EQ(ListOrder(), (std::vector<std::int64_t>{-1, 10, 100, 1000}));
    EXPECT_TRUE(Main().ListModel->headerData(1, Qt::Horizontal, Qt::DecorationRole).isValid());
}

TEST_F(WasteOrderTest, AHeaderClickSortsByItsColumnAndTurnsTheToggleOff)
{
    BuildResult();
    Main().MWasteOrder->trigger();
    Main().ListViewHeaderClick(1);  // size, the other way than the header's ascending
    EXPECT_FALSE(Main().MWasteOrder->isChecked());
    EXPECT_EQ(ListOrder(), (std::vector<std::int64_t>{1000, 100, 10, -1}));
}

TEST_F(WasteOrderTest, ANewResultComesInTheOrderChosenAndTheSelectionFollowsItsNode)
{
    Main().MWasteOrder->trigger();
    BuildResult();
    EXPECT_EQ(ListOrder(), (std::vector<std::int64_t>{1000, 10, 100, -1}));

    Main().MWasteOrder->trigger();
    const QModelIndex big = Main().ListModel->SetIndex(3);  // 1000 x 2, sorted by size
    Main().ListView->setCurrentIndex(big);
    const TreeNode* chosen = ResultModel::NodeOf(big);
    Main().MWasteOrder->trigger();
    EXPECT_EQ(Main().FocusedNode(), chosen);
    EXPECT_EQ(Main().ListModel->SetIndex(0), Main().ListView->currentIndex());
}

}  // namespace
}  // namespace zwirnel::test
