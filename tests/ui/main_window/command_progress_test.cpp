// The commands over many ticked files as a person meets them: a progress window once they take
// a moment, windows that keep painting, a Stop that leaves list and disk in step, and one line
// in the status bar that says what came of it.
#include "file_commands_harness.h"

#include "common/text_forms.h"
#include "support/temp_tree.h"
#include "ui/dialogs/command_progress_form.h"
#include "ui/dialogs/options_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

class CommandProgressTest : public FileCommandsTest {
protected:
    // `sets` sets (up to 26) of two files, "a/<n>.txt" and "b/<n>.txt" with the same six bytes; the "b"
    // entries are ticked.
    std::vector<TreeEntry> Sets(int sets)
    {
        std::vector<TreeEntry> files;
        for (int set = 0; set < sets; ++set) {
            const std::string content = std::string("set ") + static_cast<char>('A' + set) + "\n";
            files.push_back(File("a/" + std::to_string(set) + ".txt", content));
            files.push_back(File("b/" + std::to_string(set) + ".txt", content));
        }
        return files;
    }
    void TickB(const TempTree& tree, int sets)
    {
        for (int set = 0; set < sets; ++set)
            NodeAt(tree.Path("b/" + std::to_string(set) + ".txt"))->CheckState = csCheckedNormal;
    }

    // Runs `command` with a timer that looks in every few milliseconds: whether it saw the
    // progress window and the main window closed to input, while the command ran.
    struct Seen {
        bool timerRan = false;
        bool progressShown = false;
        bool inputOpen = false;
    };
    Seen During(const std::function<void()>& command)
    {
        Seen seen;
        bool running = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            // Only the work itself, which shows the busy pointer: the question before it is a
            // modal box of its own, and its loop may still run a timer once it is closed.
            if (!running || QApplication::activeModalWidget() || !QGuiApplication::overrideCursor())
                return;
            seen.timerRan = true;
            seen.progressShown = seen.progressShown || Main().CommandForm->isVisible();
            seen.inputOpen = seen.inputOpen || Main().menuBar()->isEnabled() || List().isEnabled();
        });
        look.start(0);
        running = true;
        command();
        running = false;
        return seen;
    }
};

TEST_F(CommandProgressTest, AStoppedDeletionKeepsWhatItDidAndLeavesTheRestTicked)
{
    constexpr int kSets = 12;
    TempTree tree(Sets(kSets));
    ScanThroughDialog(tree.Root());
    TickB(tree, kSets);
    // The person presses Stop once the window shows, while the fifth file goes.
    int changes = 0;
    platform.beforeConfirm = [&] {
        if (++changes == 5 && Main().CommandForm->isVisible())
            Main().CommandForm->StopButton->click();
    };

    BoxAnswers answers;
    const Seen seen = During([&] { Main().TDeleteButton->trigger(); });
    EXPECT_EQ(answers.seen.size(), 1u);  // the question; a stop is no failure
    EXPECT_TRUE(seen.progressShown);
    EXPECT_TRUE(seen.timerRan);
    EXPECT_FALSE(seen.inputOpen);
    EXPECT_FALSE(Main().CommandForm->isVisible());
    EXPECT_TRUE(List().isEnabled());

    int deleted = 0;
    for (int set = 0; set < kSets; ++set) {
        const std::string path = tree.Path("b/" + std::to_string(set) + ".txt");
        SCOPED_TRACE(path);
        const TreeNode* node = NodeAt(path);
        EXPECT_EQ(Exists(path), node != nullptr);
        if (node) {
            EXPECT_EQ(node->CheckState, csCheckedNormal);
        }
        deleted += node ? 0 : 1;
    }
    EXPECT_EQ(deleted, 5);
    EXPECT_EQ(Main().StatusbarText(0).toStdString(), std::to_string(2 * kSets - 5) + "  Duplikate");
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "5 Dateien gelöscht, " + FormatSize(5 * 6) + " frei, abgebrochen");
}

// The look at every ticked file's copies comes before anything goes, and keeps the windows
// alive too: a Stop there removes nothing and asks nothing more.
TEST_F(CommandProgressTest, AStopWhileTheCopiesAreLookedAtRemovesNothing)
{
    constexpr int kSets = 12;
    TempTree tree(Sets(kSets));
    ScanThroughDialog(tree.Root());
    TickB(tree, kSets);
    int looks = 0;
    platform.onLook = [&] {
        if (++looks == 5 && Main().CommandForm->isVisible())
            Main().CommandForm->StopButton->click();
    };

    BoxAnswers answers;
    const Seen seen = During([&] { Main().TDeleteButton->trigger(); });
    EXPECT_EQ(answers.seen.size(), 1u);  // the question before the look
    EXPECT_TRUE(seen.progressShown);
    EXPECT_FALSE(seen.inputOpen);
    EXPECT_TRUE(platform.handed.empty());
    for (int set = 0; set < kSets; ++set)
        EXPECT_TRUE(Exists(tree.Path("b/" + std::to_string(set) + ".txt")));
}

TEST_F(CommandProgressTest, ACommandOverAFewFilesShowsNoProgressWindowButKeepsInputClosed)
{
    TempTree tree(Sets(1));
    ScanThroughDialog(tree.Root());
    TickB(tree, 1);
    BoxAnswers answers;
    const Seen seen = During([&] { Main().TDeleteButton->trigger(); });
    EXPECT_FALSE(seen.progressShown);
    EXPECT_FALSE(seen.inputOpen);
    EXPECT_FALSE(Exists(tree.Path("b/0.txt")));
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "1 Datei gelöscht, " + FormatSize(6) + " frei, 1 leerer Ordner entfernt");
    // The line stays while the totals change, and goes with the list it speaks of.
    Main().StatusbarFill();
    EXPECT_FALSE(Main().StatusbarText(2).isEmpty());
    ScanThroughDialog(tree.Root());
    EXPECT_TRUE(Main().StatusbarText(2).isEmpty());
}

TEST_F(CommandProgressTest, EveryCommandSaysWhatItDidAndWhatFailed)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x')),
                   File("a/doc.txt", "document"), File("b/doc.txt", "document"), Folder("trash")});
    ScanThroughDialog(tree.Root());
    BoxAnswers answers;

    // The focused file alone.
    Pick(IndexAt(tree.Path("c/one.txt")));
    Main().MDelete->trigger();
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "1 Datei gelöscht, " + FormatSize(6) + " frei, 1 leerer Ordner entfernt");

    // Links: both pictures are ticked and have no copy to link to.
    for (const char* path : {"b/one.txt", "a/pic.bin", "b/pic.bin"})
        NodeAt(tree.Path(path))->CheckState = csCheckedNormal;
    Main().MHardLink->trigger();
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "1 Datei ersetzt, " + FormatSize(6) + " frei, 2 nicht möglich");
    EXPECT_EQ(NodeAt(tree.Path("b/one.txt"))->CheckState, csUncheckedNormal);
    EXPECT_EQ(NodeAt(tree.Path("a/pic.bin"))->CheckState, csCheckedNormal);

    // Ticked again, a linked entry is done already: it counts, but frees nothing.
    NodeAt(tree.Path("a/pic.bin"))->CheckState = csUncheckedNormal;
    NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
    const std::size_t questions = answers.seen.size();
    Main().MHardLink->trigger();
    ASSERT_EQ(answers.seen.size(), questions + 1);  // no failure list
    EXPECT_TRUE(answers.seen.back().text.endsWith(
        QString::fromStdString("2 Dateien (" + FormatSize(5006) + ") werden durch harte Verknüpfungen ersetzt.")));
    EXPECT_EQ(Main().StatusbarText(2).toStdString(), "2 Dateien ersetzt, " + FormatSize(5000) + " frei");

    // The kept copy and its link are one file: deleting the link frees no space.
    NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
    Main().TDeleteButton->trigger();
    EXPECT_FALSE(Exists(tree.Path("b/one.txt")));
    EXPECT_EQ(Main().StatusbarText(2).toStdString(), "1 Datei gelöscht, " + FormatSize(0) + " frei");

    // The trash keeps the space it takes.
    windows.OptionsForm->UseTrash->setChecked(true);
    platform.trashFolder = tree.Path("trash/");
    NodeAt(tree.Path("b/doc.txt"))->CheckState = csCheckedNormal;
    Main().TDeleteButton->trigger();
    EXPECT_FALSE(Exists(tree.Path("b/doc.txt")));
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "1 Datei in den Papierkorb verschoben (" + FormatSize(8) + ")");
}

}  // namespace
}  // namespace zwirnel::test
