// The main window by keyboard alone, through real key events: the menus' letters, the mass
// deletion's key, the list's context menu, and questions that Enter answers safely.
#include "file_commands_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/search_form.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zwirnel::test {
namespace {

class KeyboardTest : public FileCommandsTest {
protected:
    KeyboardTest()
    {
        Main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }

    // Ticks the listed file's entry, as a click on its box does.
    void Tick(const std::string& path)
    {
        ASSERT_TRUE(Main().ListModel->setData(IndexAt(path), Qt::Checked, Qt::CheckStateRole));
    }

    // The popup menu open now, or nullptr; closed again, so that the next key reaches the window.
    static QMenu* TakeOpenMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            menu->close();
        return menu;
    }

    TempTree tree_{
        {File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n")}};
};

TEST_F(KeyboardTest, ShiftDeleteDeletesTheTickedFilesAndNotTheFocusedOne)
{
    ScanThroughDialog(tree_.Root());
    Tick(tree_.Path("b/one.txt"));
    Tick(tree_.Path("c/one.txt"));
    Pick(IndexAt(tree_.Path("a/one.txt")));
    List().setFocus();

    BoxAnswers answers("Ja");
    QTest::keyClick(&List(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(answers.seen.size(), 2u);  // and whether b and c, now empty, go
    EXPECT_TRUE(
        answers.seen[0].text.endsWith(QString::fromUtf8("2 Dateien (12 Byte) werden endgültig gelöscht.")));
    EXPECT_TRUE(Exists(tree_.Path("a/one.txt")));
    EXPECT_FALSE(Exists(tree_.Path("b/one.txt")));
    EXPECT_FALSE(Exists(tree_.Path("c/one.txt")));
}

TEST_F(KeyboardTest, AltAndALetterOpenTheMenusAndTheirItems)
{
    QTest::keyClick(&Main(), Qt::Key_D, Qt::AltModifier);
    QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(file, Main().MFile);
    // "Suchen..." by its letter, inside the open menu.
    QTest::keyClick(file, Qt::Key_S);
    EXPECT_FALSE(file->isVisible());
    EXPECT_TRUE(windows.SearchForm->isVisible());
    windows.SearchForm->CloseClick();

    QTest::keyClick(&Main(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(TakeOpenMenu(), Main().MView);
    QTest::keyClick(&Main(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(TakeOpenMenu(), Main().MHelp);
}

TEST_F(KeyboardTest, TabReachesTheToolbarsButtons)
{
    List().setFocus();
    QWidget* search = Main().Standard->widgetForAction(Main().TFindButton);
    for (int press = 0; press < 10 && QApplication::focusWidget() != search; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), search);
    QTest::keyClick(search, Qt::Key_Space);
    EXPECT_TRUE(windows.SearchForm->isVisible());
    windows.SearchForm->CloseClick();
}

TEST_F(KeyboardTest, ShiftF10AndTheMenuKeyOpenTheContextMenuAtTheFocusedRow)
{
    ScanThroughDialog(tree_.Root());
    const QModelIndex row = IndexAt(tree_.Path("c/one.txt"));
    Pick(row);
    List().setFocus();
    for (const auto& [key, modifiers] :
         {std::pair(Qt::Key_F10, Qt::ShiftModifier), std::pair(Qt::Key_Menu, Qt::NoModifier)}) {
        SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
        QTest::keyClick(&List(), key, modifiers);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, Main().PopupMenu);
        // Beside the row, not wherever the mouse happens to be, with the items for that row.
        const QRect rowArea(List().viewport()->mapToGlobal(List().visualRect(row).topLeft()),
                            List().visualRect(row).size());
        EXPECT_LE(std::abs(menu->geometry().top() - rowArea.bottom()), 2);
        EXPECT_EQ(Main().PProtectFolder->text(), QString::fromUtf8("Ordner „c“ &schützen"));
        TakeOpenMenu();
    }
}

// Enter takes the default button: on a question that would remove the last copy of a
// content that is "Nein", so two presses of Enter cannot destroy it.
TEST_F(KeyboardTest, EnterKeepsTheLastCopyWhereverTheQuestionComesUp)
{
    TempTree pair({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    ScanThroughDialog(pair.Root());
    std::vector<SeenMessageBox> seen;
    const ModalAnswerer enter([&seen](QWidget* modal) {
        seen.push_back(Read(*qobject_cast<QMessageBox*>(modal)));
        QTest::keyClick(modal, Qt::Key_Return);
    });

    // The focused file, its copy gone already: the second question keeps it.
    std::filesystem::remove(pair.Path("b/one.txt"));
    Pick(IndexAt(pair.Path("a/one.txt")));
    Main().MDelete->trigger();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].defaultButton, "Ja");  // asks about this file; the next one about its content
    EXPECT_TRUE(seen[1].text.contains("letzte Kopie"));
    EXPECT_EQ(seen[1].defaultButton, "Nein");
    EXPECT_TRUE(Exists(pair.Path("a/one.txt")));

    // Both ticked: "Nein" to the last copies keeps the first ticked entry of the set.
    seen.clear();
    std::filesystem::copy_file(pair.Path("a/one.txt"), pair.Path("b/one.txt"));
    ScanThroughDialog(pair.Root());
    Tick(pair.Path("a/one.txt"));
    Tick(pair.Path("b/one.txt"));
    Main().MDeleteSelected->trigger();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[1].text.contains(QString::fromUtf8("keine geprüfte Kopie")));
    EXPECT_EQ(seen[1].defaultButton, "Nein");
    EXPECT_TRUE(Exists(pair.Path("a/one.txt")));
    EXPECT_FALSE(Exists(pair.Path("b/one.txt")));
    // Whether the emptied folder goes: Enter keeps it too.
    EXPECT_EQ(seen[2].defaultButton, "Nein");
    EXPECT_TRUE(Exists(pair.Path("b")));
}

}  // namespace
}  // namespace zwirnel::test
