// The check marks of the duplicate sets, on a folder scanned for real.
#include "program_harness.h"

#include "support/disk_entry.h"
#include "support/temp_tree.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QTest>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class MarksWindowTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    void Pick(const QModelIndex& index)
    {
        Main().ListView->setCurrentIndex(index);
        QTest::qWait(1);
    }

    void Check(const QModelIndex& entry, bool checked)
    {
        Main().ListModel->setData(entry, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
};

class MarksTest : public MarksWindowTest {
protected:
    // Two sets, listed larger files first: two of 5000 bytes, three of 6.
    void ScanTwoSets()
    {
        ScanThroughDialog(tree_.Root());
        ASSERT_EQ(Main().ListModel->SetCount(), 2);
    }

    // The marks of each set in list order, "x" checked and "-" not, sets parted by a blank.
    std::string Marks()
    {
        std::string marks;
        for (int set = 0; set < Main().ListModel->SetCount(); ++set) {
            if (set > 0)
                marks += ' ';
            for (int row = 0; row < Main().ListModel->EntryCount(Row(set)); ++row)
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

    // By name descending the first entries are others. The scan leaves the list descending,
    // so a click on another column sorts it ascending first.
    Main().PUnSelectAll->trigger();
    ClickHeader(0);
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

// Two sets with modification times, folders and path lengths apart, so that each rule
// keeps another entry.
class MarkingRulesTest : public MarksWindowTest {
protected:
    void SetUp() override
    {
        SetModified("d/a.txt", 2000);
        SetModified("d/sub/a.txt", 3000);
        SetModified("e/a-long-name.txt", 1000);
        SetModified("d/b.bin", 1000);
        SetModified("e/bb.bin", 3000);
        ScanThroughDialog(tree_.Root());
        ASSERT_EQ(Main().ListModel->SetCount(), 2);
    }

    // The ticked entries' paths below the tree, in byte order, parted by blanks.
    std::string Ticked()
    {
        std::vector<std::string> paths;
        for (const QModelIndex& entry : Entries()) {
            if (entry.data(Qt::CheckStateRole) == Qt::Checked)
                paths.push_back(Relative(entry));
        }
        std::ranges::sort(paths);
        std::string text;
        for (const std::string& path : paths)
            text += (text.empty() ? "" : " ") + path;
        return text;
    }

    QModelIndex Entry(const std::string& relative)
    {
        for (const QModelIndex& entry : Entries()) {
            if (Relative(entry) == relative)
                return entry;
        }
        throw std::runtime_error("not listed: " + relative);
    }

private:
    void SetModified(const std::string& relative, std::int64_t seconds)
    {
        SetModifiedTime(tree_.Path(relative), seconds);
    }

    std::vector<QModelIndex> Entries() const
    {
        std::vector<QModelIndex> entries;
        for (int set = 0; set < windows.MainForm->ListModel->SetCount(); ++set) {
            for (int row = 0; row < windows.MainForm->ListModel->EntryCount(Row(set)); ++row)
                entries.push_back(Row(row, Row(set)));
        }
        return entries;
    }

    // Written with "/", as the tree's entries are.
    std::string Relative(const QModelIndex& entry) const
    {
        const TreeNode& node = *ResultModel::NodeOf(entry);
        std::string relative = (node.data.Dir + node.data.Name).substr(tree_.Root().size());
        std::ranges::replace(relative, platform::kPathSeparator, '/');
        return relative;
    }

    TempTree tree_{{File("d/a.txt", "same\n"), File("d/sub/a.txt", "same\n"),
                    File("e/a-long-name.txt", "same\n"), File("d/b.bin", std::string(5000, 'b')),
                    File("e/bb.bin", std::string(5000, 'b'))}};
};

TEST_F(MarkingRulesTest, EachRuleOfTheMenuTicksAllButOneEntryOfEachSet)
{
    Main().PSelectAllButNewest->trigger();
    EXPECT_EQ(Ticked(), "d/a.txt d/b.bin e/a-long-name.txt");
    Main().PSelectAllButOldest->trigger();
    EXPECT_EQ(Ticked(), "d/a.txt d/sub/a.txt e/bb.bin");
    Main().PSelectAllButShortestPath->trigger();
    EXPECT_EQ(Ticked(), "d/sub/a.txt e/a-long-name.txt e/bb.bin");

    Main().PUnSelectAll->trigger();
    Pick(Entry("d/a.txt"));
    ASSERT_TRUE(Main().PSelectFolder->isEnabled());
    Main().PSelectFolder->trigger();
    EXPECT_EQ(Ticked(), "d/a.txt d/b.bin d/sub/a.txt");
    Main().PInvertSelection->trigger();
    EXPECT_EQ(Ticked(), "e/a-long-name.txt e/bb.bin");
    Main().PInvertSelection->trigger();

    // The other folder would fill up the first set, which keeps its entry there unticked.
    Check(Entry("d/b.bin"), false);
    Pick(Entry("e/bb.bin"));
    Main().PSelectFolder->trigger();
    EXPECT_EQ(Ticked(), "d/a.txt d/sub/a.txt e/bb.bin");

    // On a set header there is no folder.
    Pick(Row(0));
    EXPECT_FALSE(Main().PSelectFolder->isEnabled());
    Main().PSelectFolder->trigger();
    EXPECT_EQ(Ticked(), "d/a.txt d/sub/a.txt e/bb.bin");
}

}  // namespace
}  // namespace zwirnel::test
