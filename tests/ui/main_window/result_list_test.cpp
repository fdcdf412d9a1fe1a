// What the result list shows of each node kind, and how the user works it: check boxes,
// expansion, colours from the options window.
#include "program_harness.h"

#include "common/text_forms.h"
#include "ui/dialogs/color_swatch.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class ResultListTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    TreeNode* Add(TreeNode* parent, std::uint8_t kind, std::string name, std::string dir, std::int64_t size)
    {
        TreeNode* node = Main().Tree.AddChild(parent);
        node->Dummy = kind;
        if (kind == nkDeniedGroup) {
            node->data.Name = Main().Tree.KeepName(name);
            node->data.Size = size;
        } else {
            Main().Tree.SetFile(*node, name, dir, size);
        }
        node->CheckType = kind == nkDuplicate ? ctCheckBox : ctNone;
        node->Expanded = true;
        return node;
    }

    // A set of 1234 files of 10 bytes and the access-denied list with one file, handed to the
    // list the way a scan hands over its result.
    void BuildResult()
    {
        Main().DetachResult();
        TreeNode* set = Add(nullptr, nkDupGroup, "", "", 10);
        for (int i = 0; i < 1234; ++i)
            Add(set, nkDuplicate, "copy" + std::to_string(i) + ".txt", "/data/", 10);
        TreeNode* denied = Add(nullptr, nkDeniedGroup, "Zugriff verweigert.", "", -1);
        Add(denied, nkDenied, "secret.doc", "/locked/", 2048);
        Main().AttachResult();
        QTest::qWait(1);  // the idle handler enables the list's commands
    }
};

TEST_F(ResultListTest, TextsAndColoursByKind)
{
    BuildResult();
    const TOptionsForm& options = *windows.OptionsForm;
    struct Expected {
        QModelIndex index;
        std::uint8_t kind;
        std::array<std::string, 4> texts;
        QColor color;
    };
    const QModelIndex set = Row(0);
    const QModelIndex denied = Row(1);
    const Expected table[] = {
        {set, nkDupGroup, {"Dateien: 1.234", "", "", ""}, options.SGroup->color()},
        {Row(0, set), nkDuplicate, {"copy0.txt", "10 Byte", ".txt", "/data/"}, options.SDuplicate->color()},
        {denied, nkDeniedGroup, {"Zugriff verweigert.", "", "", ""}, options.SGroup->color()},
        {Row(0, denied),
         nkDenied,
         {"secret.doc", FormatSize(2048), ".doc", "/locked/"},
         options.SProtected->color()},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.texts[0]);
        ASSERT_TRUE(row.index.isValid());
        EXPECT_EQ(ResultModel::NodeOf(row.index)->Dummy, row.kind);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(Text(row.index, column).toStdString(), row.texts.at(static_cast<std::size_t>(column)));
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(row.index.siblingAtColumn(column).data(Qt::ForegroundRole).value<QColor>(), row.color);
        EXPECT_FALSE(row.index.data(Qt::DecorationRole).value<QIcon>().isNull());
        EXPECT_EQ(row.index.data(Qt::CheckStateRole).isValid(), row.kind == nkDuplicate);
    }
    EXPECT_EQ(Main().ListModel->EntryCount(set), 1234);

    // Colours are read when the list paints, so a new swatch colour shows at once.
    windows.OptionsForm->SGroup->setColor(Qt::blue);
    EXPECT_EQ(set.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
}

TEST_F(ResultListTest, ColumnsAndRows)
{
    const ResultListView& list = *Main().ListView;
    const QHeaderView& header = *list.header();
    const int widths[] = {310, 85, 120, 450};
    const char* captions[] = {"Name", "Größe", "Typ", "Verzeichnis"};
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(header.sectionSize(column), widths[column]);
        EXPECT_EQ(Main().ListModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QString::fromUtf8(captions[column]));
    }
    EXPECT_TRUE(header.sectionsMovable());
    EXPECT_FALSE(header.isSortIndicatorShown());
    EXPECT_FALSE(list.isSortingEnabled());
    EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
    BuildResult();
    EXPECT_EQ(list.visualRect(Row(0)).height(), 22);
    EXPECT_EQ(list.visualRect(Row(5, Row(0))).height(), 22);
}

TEST_F(ResultListTest, UserTicksAnEntryWithSpace)
{
    BuildResult();
    ResultListView& list = *Main().ListView;
    const QModelIndex entry = Row(1, Row(0));
    list.setFocus();
    list.setCurrentIndex(entry);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(ResultModel::NodeOf(entry)->CheckState, csCheckedNormal);
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(ResultModel::NodeOf(entry)->CheckState, csUncheckedNormal);

    EXPECT_FALSE(Main().ListModel->setData(Row(0), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(ResultListTest, ExpandAndCollapse)
{
    BuildResult();
    ResultListView& list = *Main().ListView;
    // A row is a place in the flat list: each set's header is asked for anew after a change.
    const auto set = [this] { return Row(0); };
    const auto denied = [this] { return Row(1); };
    EXPECT_TRUE(list.isExpanded(set()));

    Main().MFullCollapse->trigger();
    EXPECT_FALSE(list.isExpanded(set()));
    EXPECT_FALSE(list.isExpanded(denied()));
    EXPECT_FALSE(ResultModel::NodeOf(set())->Expanded);

    // A double click as the window system delivers it: press, release, double click.
    const QPoint point = list.visualRect(denied()).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, point);
    EXPECT_TRUE(list.isExpanded(denied()));
    EXPECT_TRUE(ResultModel::NodeOf(denied())->Expanded);

    Main().MFullExpand->trigger();
    EXPECT_TRUE(list.isExpanded(set()));
    EXPECT_TRUE(ResultModel::NodeOf(set())->Expanded);
}

// The list is flat, but a set opens and closes as a tree's node does: the arrow keys, + and -,
// the arrow before its header; an entry's check box stands one step further in and takes a
// click there.
TEST_F(ResultListTest, ASetOpensAndClosesAsATreeNodeDoes)
{
    BuildResult();
    ResultListView& list = *Main().ListView;
    const auto denied = [this] { return Row(1); };
    list.setFocus();
    list.setCurrentIndex(denied());
    QTest::keyClick(&list, Qt::Key_Left);
    EXPECT_FALSE(list.isExpanded(denied()));
    EXPECT_FALSE(ResultModel::NodeOf(denied())->Expanded);
    EXPECT_FALSE(Row(0, denied()).isValid());
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_TRUE(list.isExpanded(denied()));
    QTest::keyClick(&list, Qt::Key_Minus);
    EXPECT_FALSE(list.isExpanded(denied()));
    QTest::keyClick(&list, Qt::Key_Plus);
    EXPECT_TRUE(list.isExpanded(denied()));
    EXPECT_EQ(Text(Row(0, denied()), 0), "secret.doc");

    list.scrollToTop();
    const QRect header = list.visualRect(Row(0));
    const QPoint arrow(list.header()->sectionViewportPosition(0) + list.indentation() / 2,
                       header.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, arrow);
    EXPECT_FALSE(list.isExpanded(Row(0)));
    EXPECT_EQ(list.currentIndex(), denied());  // the arrow opens and closes, it does not select
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, arrow);
    EXPECT_TRUE(list.isExpanded(Row(0)));

    const QModelIndex entry = Row(2, Row(0));
    const QRect cell = list.visualRect(entry);
    EXPECT_EQ(cell.left(), header.left() + list.indentation());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_EQ(ResultModel::NodeOf(entry)->CheckState, csCheckedNormal);
}

// A sort moves the sets and the entries in them; each set stays open or closed and the current
// entry stays current, wherever they move.
TEST_F(ResultListTest, ASortKeepsEachSetOpenOrClosedAndTheCurrentEntry)
{
    Main().DetachResult();
    std::vector<TreeNode*> sets;
    for (const int size : {10, 30, 20}) {
        TreeNode* set = Add(nullptr, nkDupGroup, "", "", size);
        for (const char* name : {"b.txt", "a.txt", "c.txt"})
            Add(set, nkDuplicate, name, "/data/", size);
        sets.push_back(set);
    }
    Main().AttachResult();
    ResultListView& list = *Main().ListView;
    ResultModel& model = *Main().ListModel;
    list.collapse(model.IndexOf(sets[1]));
    TreeNode* current = sets[2]->FirstChild();  // b.txt in the set of 20 bytes
    list.setCurrentIndex(model.IndexOf(current));

    Main().ListViewHeaderClick(1);  // by size, from the largest
    ASSERT_EQ(ResultModel::NodeOf(Row(0)), sets[1]);
    ASSERT_EQ(ResultModel::NodeOf(Row(1)), sets[2]);
    EXPECT_FALSE(list.isExpanded(Row(0)));
    EXPECT_TRUE(list.isExpanded(Row(1)));
    EXPECT_TRUE(list.isExpanded(Row(2)));
    EXPECT_EQ(list.currentIndex(), Row(0, Row(1)));

    Main().ListViewHeaderClick(0);  // by name: the headers have none and keep their order
    EXPECT_EQ(Text(Row(0, Row(1)), 0), "a.txt");
    EXPECT_EQ(list.currentIndex(), Row(1, Row(1)));
    EXPECT_EQ(Main().FocusedNode(), current);
    EXPECT_FALSE(list.isExpanded(Row(0)));
    EXPECT_TRUE(list.isExpanded(Row(1)));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the busy pointer is gone again
}

}  // namespace
}  // namespace zwirnel::test
