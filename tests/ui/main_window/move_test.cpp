// "In Ordner verschieben...": the folder picked in the dialog, the question, the files below
// the folder under their whole path, the list of what moved, the status bar's line, and the
// question whether the folders left empty go.
#include "file_commands_harness.h"

#include "cleanup/move_target.h"
#include "common/text_forms.h"
#include "support/temp_tree.h"

#include <QFileDialog>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

// Picks `folder` in the folder dialog, or cancels it without one, and answers every message
// box with "Ja"; keeps what the boxes showed.
class MoveAnswers {
public:
    // The handler tells the two kinds of modal apart by cast: the folder dialog is counted and
    // accepted or rejected, and what remains has to be a message box. `folder` is captured by
    // value because the handler runs long after the constructor's argument is gone.
    explicit MoveAnswers(std::optional<std::string> folder)
        : answerer_([this, folder](QWidget* modal) {
              if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                  ++dialogs;
                  title = dialog->windowTitle();
                  if (!folder)
                      return dialog->reject();
                  // OK with no name typed takes the folder the dialog shows.
                  dialog->setDirectory(QString::fromStdString(*folder));
                  // `accept()` is protected in QFileDialog but public in QDialog. The call is
                  // virtual, so the file dialog's own version still runs.
                  return static_cast<QDialog*>(dialog)->accept();  // as OK does
              }
              auto* box = qobject_cast<QMessageBox*>(modal);
              // A failed assertion leaves only this handler, not the test that opened the window.
              ASSERT_NE(box, nullptr);
              // Read before the click, which closes the box.
              seen.push_back(Read(*box));
              for (QAbstractButton* button : box->buttons()) {
                  // A box that only reports something has a single button, whatever its text, and
                  // that one is pressed. Returning at once keeps the loop off a box that is
                  // already closed.
                  if (button->text() == "Ja" || box->buttons().size() == 1)
                      return button->click();
              }
          })
    {
    }

    int dialogs = 0;
    QString title;
    std::vector<SeenMessageBox> seen;

private:
    // Declared last, so the fields its handler writes to exist before it is set up and outlive it.
    ModalAnswerer answerer_;
};

// A file that can't be opened gives an empty string, so comparing it with expected text fails.
std::string ContentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using MoveTest = FileCommandsTest;

TEST_F(MoveTest, TheTickedFilesMoveBelowThePickedFolderUnderTheirWholePath)
{
    // Two sets: three files of 6 bytes and two of 5000. The copies in a stay unticked, so each set
    // keeps one.
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("d/pic.bin", std::string(5000, 'x'))});
    TempTree target;
    ScanThroughDialog(tree.Root());
    const std::string folder = target.Root();
    const auto movedTo = [&](const char* path) { return folder + cleanup::MovedPath(tree.Path(path)); };
    // The place of c's file is taken: it stays, and so does its folder.
    target.Add(File(cleanup::MovedPath(tree.Path("c/one.txt")), "there first"));
    for (const char* path : {"b/one.txt", "c/one.txt", "d/pic.bin"})
        NodeAt(tree.Path(path))->CheckState = csCheckedNormal;

    {
        // The block ends this answerer before the next one is set up, so the two never compete for
        // a dialog.
        MoveAnswers cancel(std::nullopt);
        Main().MMove->trigger();
        EXPECT_EQ(cancel.dialogs, 1);
        EXPECT_EQ(cancel.title, "In Ordner verschieben...");
        EXPECT_TRUE(cancel.seen.empty());
        EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
    }

    MoveAnswers answers(folder);
    Main().PMove->trigger();
    // The question, the files that stayed, then the emptied folders.
    ASSERT_EQ(answers.seen.size(), 3u);
    // All three ticked files count here, 6 + 6 + 5000 = 5012 bytes; the taken place shows up only
    // during the move. The status bar later counts the two that moved, 5000 + 6 = 5006.
    EXPECT_EQ(answers.seen[0].text,
              QString::fromStdString(
                  "Diese Funktion verschiebt alle mit einem Häkchen versehenen Dateien nach \"" + folder +
                  "\", jede unter ihrem ganzen bisherigen Pfad.\nSollen alle markierten "
                  "Dateien verschoben werden?\n3 Dateien (" +
                  FormatSize(5012) + ") werden verschoben."));
    EXPECT_EQ(answers.seen[0].caption, "Verschieben");
    EXPECT_EQ(answers.seen[1].text,
              QString::fromStdString("Folgende Dateien konnten nicht verschoben werden:     \n\n" +
                                     tree.Path("c/one.txt") + " (Ziel gibt es schon)\n"));
    // b and d held nothing but their moved file. a keeps its unticked copies and c the file that
    // was refused.
    EXPECT_EQ(answers.seen[2].text,
              QString::fromStdString("2 Ordner sind jetzt leer:\n\n" + tree.Path("b/") + "\n" +
                                     tree.Path("d/") + "\n\nSollen die leeren Ordner entfernt werden?"));
    EXPECT_EQ(answers.seen[2].icon, QMessageBox::Question);
    // Enter would keep the folders; they go below because the answerer clicks "Ja".
    EXPECT_EQ(answers.seen[2].defaultButton, "Nein");

    EXPECT_EQ(ContentOf(movedTo("b/one.txt")), "hello\n");
    EXPECT_EQ(ContentOf(movedTo("d/pic.bin")), std::string(5000, 'x'));
    EXPECT_EQ(ContentOf(movedTo("c/one.txt")), "there first");
    EXPECT_EQ(ContentOf(tree.Path("c/one.txt")), "hello\n");
    EXPECT_FALSE(Exists(tree.Path("b")));
    EXPECT_FALSE(Exists(tree.Path("d")));
    // The larger files are listed first, so d's line precedes b's. Comparing the whole content
    // also shows that c's file got no line.
    EXPECT_EQ(ContentOf(folder + std::string(cleanup::kMoveListName)),
              cleanup::MoveListLine(tree.Path("d/pic.bin"), movedTo("d/pic.bin")) +
                  cleanup::MoveListLine(tree.Path("b/one.txt"), movedTo("b/one.txt")));  // in list order
    EXPECT_EQ(NodeAt(tree.Path("b/one.txt")), nullptr);
    EXPECT_EQ(NodeAt(tree.Path("d/pic.bin")), nullptr);
    EXPECT_NE(NodeAt(tree.Path("c/one.txt")), nullptr);
    // On one file system nothing came free.
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "2 Dateien verschoben (" + FormatSize(5006) + "), 1 nicht möglich, 2 leere Ordner entfernt");
}

TEST_F(MoveTest, AFolderWhereTheListCannotBeMadeMovesNothing)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    ScanThroughDialog(tree.Root());
    NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
    // A folder already bearing the list's name keeps a file of that name from being created,
    // whatever rights the test runs with.
    tree.Add(Folder(std::string("target/") + std::string(cleanup::kMoveListName)));
    MoveAnswers answers(tree.Path("target/"));
    Main().MMove->trigger();
    // The question comes first and is answered "Ja"; the error then ends the command, with no
    // question about empty folders.
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text,
              QString::fromStdString("Die Liste \"zwirnel-verschoben.lst\" kann in \"" +
                                     tree.Path("target/") +
                                     "\" nicht angelegt werden; nichts wurde verschoben."));
    EXPECT_EQ(answers.seen[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
}

}  // namespace
}  // namespace zwirnel::test
