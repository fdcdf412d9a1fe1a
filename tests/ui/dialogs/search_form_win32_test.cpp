#include "ui/dialogs/drive_list.h"
#include "ui/dialogs/search_form.h"

#include "dialog_harness.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace zwirnel {
namespace {

// Wine maps C: to its prefix as a fixed drive, and Z: to "/".
struct SearchFormWindowsTest : testing::Test {
    SearchFormWindowsTest()
    {
        form.show();
        QApplication::processEvents();
    }

    test::DialogScan run;
    TSearchForm form{run.scan, nullptr};
};

TEST_F(SearchFormWindowsTest, ListsTheLettersInUseAndTheHardDiskCommandTicksDriveC)
{
    const std::vector<DI> drives = SystemDrives();
    const auto c =
        std::find_if(drives.begin(), drives.end(), [](const DI& drive) { return drive.Root == "C:\\"; });
    ASSERT_NE(c, drives.end());
    EXPECT_EQ(c->DriveType, kDriveFixed);
    ASSERT_EQ(form.DriveView->topLevelItemCount(), static_cast<int>(drives.size()));
    QTreeWidgetItem* row = form.DriveView->topLevelItem(static_cast<int>(c - drives.begin()));
    EXPECT_EQ(row->text(0), QString::fromStdString(c->DisplayName));
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);

    form.PSelectHDD->trigger();
    EXPECT_EQ(row->checkState(0), Qt::Checked);
}

// Windows has no one root: the folder tree starts at the drives, closed and in letter order,
// and a ticked drive is scanned from its root.
TEST_F(SearchFormWindowsTest, FolderTreeStartsAtTheDrives)
{
    auto& model = dynamic_cast<QFileSystemModel&>(*form.FolderTreeView->model());
    const QModelIndex top = form.FolderTreeView->rootIndex();
    const auto roots = [&] {
        std::vector<QString> paths;
        for (int row = 0; row < model.rowCount(top); ++row)
            paths.push_back(model.filePath(model.index(row, 0, top)));
        return paths;
    };
    // The model sorts a little after it has read the drives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !roots().empty() && std::ranges::is_sorted(roots()); }));
    for (int row = 0; row < model.rowCount(top); ++row)
        EXPECT_FALSE(form.FolderTreeView->isExpanded(model.index(row, 0, top))) << row;
    const std::vector<QString> drives = roots();
    const auto c = std::ranges::find(drives, QStringLiteral("C:/"));
    ASSERT_NE(c, drives.end());

    model.setData(model.index(static_cast<int>(c - drives.begin()), 0, top), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(form.CheckedFolders(), std::vector<std::string>{"C:\\"});
}

}  // namespace
}  // namespace zwirnel
