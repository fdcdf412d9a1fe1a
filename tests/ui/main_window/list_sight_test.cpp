// What the result list shows: row colours that can be read on the desktop's palette, check
// boxes that say whether they take a click, and a list that stays put sideways.
#include "file_commands_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/palette_colors.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class ListSightTest : public FileCommandsTest {
protected:
    QColor Foreground(const std::string& path)
    {
        return IndexAt(path).data(Qt::ForegroundRole).value<QColor>();
    }

    void UsePalette(const QColor& base, const QColor& text)
    {
        QPalette palette = List().palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        List().setPalette(palette);
    }

    TempTree tree_{{File("keep/one.txt", "hello\n"), File("other/one.txt", "hello\n"),
                    File("other/two.txt", "hello\n"), File("denied.txt", "x")}};
};

TEST_F(ListSightTest, DefaultColoursFollowADarkPaletteAndChosenOnesStay)
{
    ScanThroughDialog(tree_.Root());
    AddDeniedEntry(tree_.Path("denied.txt"));
    Main().ProtectedDirs.Add(tree_.Path("keep/"));
    const QModelIndex set = Main().ListModel->HeaderOf(IndexAt(tree_.Path("other/one.txt")));
    const auto rows = [&] {
        return std::vector<QColor>{
            Foreground(tree_.Path("other/one.txt")), Foreground(tree_.Path("denied.txt")),
            Foreground(tree_.Path("keep/one.txt")), set.data(Qt::ForegroundRole).value<QColor>()};
    };
    const std::vector<QColor> defaults{kDefaultDuplicateColor, kDefaultProtectedColor,
                                       kDefaultProtectedFolderColor, kDefaultGroupColor};

    UsePalette(Qt::white, Qt::black);
    EXPECT_EQ(rows(), defaults);

    const QColor dark(42, 42, 42);
    UsePalette(dark, QColor(230, 230, 230));
    for (const QColor& shown : rows())
        EXPECT_GE(ContrastRatio(shown, dark), kReadableContrast) << shown.name().toStdString();

    // A colour the user chose is shown as chosen, readable or not.
    windows.OptionsForm->SDuplicate->setColor(QColor(20, 20, 60));
    EXPECT_EQ(Foreground(tree_.Path("other/one.txt")), QColor(20, 20, 60));
    // The stored value stays the swatch's: the default is still black there.
    EXPECT_EQ(windows.OptionsForm->SGroup->color(), QColor(kDefaultGroupColor));
}

// An entry in a protected folder takes no tick, and its box looks so: drawn disabled, unlike
// the box of a free entry beside it.
TEST_F(ListSightTest, AProtectedEntrysCheckBoxIsDrawnDisabled)
{
    ScanThroughDialog(tree_.Root());
    const QModelIndex free = IndexAt(tree_.Path("other/one.txt"));
    const QModelIndex locked = IndexAt(tree_.Path("keep/one.txt"));
    const auto box = [this](const QModelIndex& index) {
        const QRect row = List().visualRect(index);
        return List().viewport()->grab(QRect(row.topLeft(), QSize(row.height(), row.height()))).toImage();
    };
    EXPECT_EQ(box(free), box(IndexAt(tree_.Path("other/two.txt"))));
    EXPECT_EQ(box(free), box(locked));

    Main().ProtectedDirs.Add(tree_.Path("keep/"));
    Main().ProtectionChanged();
    EXPECT_FALSE(locked.flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_NE(box(free), box(locked));
}

// The page "Filter" of the options lists the protected folders; "Entfernen" takes the
// selected one off, and the list's ticks and colours follow as after "Schutz aufheben".
TEST_F(ListSightTest, TheOptionsListTheProtectedFoldersAndTakeThemOff)
{
    ScanThroughDialog(tree_.Root());
    FilterSheet& filters = *windows.OptionsForm->FilterPage;
    const QModelIndex kept = IndexAt(tree_.Path("keep/one.txt"));
    Pick(kept);
    Main().PProtectFolder->trigger();
    Main().ProtectedDirs.Add(tree_.Path("other/"));
    Main().ProtectionChanged();
    ASSERT_EQ(filters.ProtectedList->count(), 2);
    EXPECT_EQ(filters.ProtectedList->item(0)->text(), QString::fromStdString(tree_.Path("keep/")));
    EXPECT_FALSE(filters.RemoveProtectedButton->isEnabled());
    const QColor protectedColor = Foreground(tree_.Path("keep/one.txt"));

    windows.OptionsForm->show();
    windows.OptionsForm->PageControl->setCurrentWidget(&filters);
    filters.ProtectedList->setCurrentRow(0);
    ASSERT_TRUE(filters.RemoveProtectedButton->isEnabled());
    QTest::mouseClick(filters.RemoveProtectedButton, Qt::LeftButton);
    EXPECT_EQ(Main().ProtectedDirs.Folders(), std::vector<std::string>{tree_.Path("other/")});
    ASSERT_EQ(filters.ProtectedList->count(), 1);
    EXPECT_EQ(filters.ProtectedList->item(0)->text(), QString::fromStdString(tree_.Path("other/")));
    EXPECT_TRUE(kept.flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_NE(Foreground(tree_.Path("keep/one.txt")), protectedColor);
    EXPECT_EQ(Foreground(tree_.Path("other/one.txt")), protectedColor);
    windows.OptionsForm->CloseClick();
}

TEST_F(ListSightTest, AClickOnAWideCellDoesNotScrollTheListSideways)
{
    ScanThroughDialog(tree_.Root());
    Main().resize(600, 400);
    QTest::qWait(1);
    const QScrollBar& sideways = *List().horizontalScrollBar();
    ASSERT_GT(sideways.maximum(), 0);
    const QModelIndex entry = IndexAt(tree_.Path("other/one.txt"));
    const QRect folderCell = List().visualRect(entry.siblingAtColumn(3));
    ASSERT_LT(folderCell.left(), List().viewport()->width());
    ASSERT_GT(folderCell.right(), List().viewport()->width());
    // The view scrolls to a clicked cell once the time for a double click is over; that time
    // is made short here, so that the test waits for it.
    const int doubleClick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(10);
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      QPoint(folderCell.left() + 5, folderCell.center().y()));
    QTest::qWait(200);
    QApplication::setDoubleClickInterval(doubleClick);
    EXPECT_EQ(Main().FocusedNode(), ResultModel::NodeOf(entry));
    EXPECT_EQ(sideways.value(), 0);
}

}  // namespace
}  // namespace zwirnel::test
