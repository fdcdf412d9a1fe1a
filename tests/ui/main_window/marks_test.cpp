// The check marks of the duplicate sets, on a folder scanned for real.
#include "program_harness.h"

#include "support/temp_tree.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QTest>
#include <QTreeView>

#include <string>

namespace zwirnel::test {
namespace {

class MarksTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // Two sets, listed larger files first: two of 5000 bytes, three of 6.
    void ScanTwoSets()
    {
        ScanThroughDialog(tree_.Root());
        ASSERT_EQ(Main().ListModel->rowCount(), 2);
    }

    void Pick(const QModelIndex& index)
    {
        Main().ListView->setCurrentIndex(index);
        QTest::qWait(1);
    }

    void Check(const QModelIndex& entry, bool checked)
    {
        Main().ListModel->setData(entry, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    // The marks of each set in list order, "x" checked and "-" not, sets parted by a blank.
    std::string Marks()
    {
        std::string marks;
        for (int set = 0; set < Main().ListModel->rowCount(); ++set) {
            if (set > 0)
                marks += ' ';
            for (int row = 0; row < Main().ListModel->rowCount(Row(set)); ++row)
                marks += Row(row, Row(set)).data(Qt::CheckStateRole) == Qt::Checked ? 'x' : '-';
        }
        return marks;
    }

private:
    TempTree tree_{{File("a1.txt", "hello\n"), File("b2.txt", "hello\n"), File("c3.txt", "hello\n"),
                    File("p1.bin", std::string(5000, 'x')), File("p2.bin", std::string(5000, 'x'))}};
};

TEST_F(MarksTest, AllButTheFirstSparesTheFirstEntryOfEachSetInTheListsOrder)
{
    ScanTwoSets();
    Check(Row(0, Row(0)), true);
    Check(Row(1, Row(1)), true);
    Main().PSelectAllButNotFirst->trigger();
    EXPECT_EQ(Marks(), "xx -xx");  // a checked first entry stays checked

    Main().PUnSelectAll->trigger();
    EXPECT_EQ(Marks(), "-- ---");
    Main().PSelectAllButNotFirst->trigger();
    EXPECT_EQ(Marks(), "-x -xx");

    // By name descending the first entries are others.
    Main().PUnSelectAll->trigger();
    ClickHeader(0);
    ASSERT_EQ(Text(Row(0, Row(1)), 0), "c3.txt");
    ASSERT_EQ(Text(Row(2, Row(1)), 0), "a1.txt");
    Main().PSelectAllButNotFirst->trigger();
    EXPECT_EQ(Marks(), "-x -xx");
    EXPECT_TRUE(Main().ListView->updatesEnabled());
}

TEST_F(MarksTest, GroupCommandsActOnlyOnASelectedSetHeader)
{
    ScanTwoSets();
    Pick(Row(1));
    EXPECT_TRUE(Main().PUnSelectGroup->isEnabled());
    Main().PUnSelectGroup->trigger();  // "Gruppe setzen"
    EXPECT_EQ(Marks(), "-- xxx");
    Main().PSelectGroup->trigger();  // "Gruppe aufheben"
    EXPECT_EQ(Marks(), "-- ---");

    // With an entry selected the commands are disabled, and the handlers do nothing either.
    Pick(Row(0, Row(1)));
    EXPECT_FALSE(Main().PUnSelectGroup->isEnabled());
    Main().PUnSelectGroup->trigger();
    Main().GroupSelectClick();
    EXPECT_EQ(Marks(), "-- ---");
}

}  // namespace
}  // namespace zwirnel::test
