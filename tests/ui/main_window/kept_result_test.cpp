// A result kept in a file: saved from the list and opened again it shows what the scan
// showed, and the commands on it still check that a file is the one the scan saw.
#include "box_answers.h"
#include "program_harness.h"

#include "output/result_file/result_json_writer.h"
#include "support/disk_entry.h"
#include "support/native_path.h"
#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/sum_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>
#include <string>

namespace zwirnel::test {
namespace {

// A path of another machine, in this system's form, below a folder that is not here.
std::string Elsewhere(const std::string& relative)
{
#ifdef _WIN32
    // An absolute path needs a drive here. `relative` is appended as it stands: folders are passed
    // with their closing slash, as in "a/", and "" gives the base folder itself.
    return Native("Q:/zwirnel-elsewhere/" + relative);
#else
    return "/zwirnel-elsewhere/" + relative;
#endif
}

// Saves and opens results through the main window and compares what it shows before and after.
// Pick() puts the focus on an entry so that a command has a target, and Shown() gathers the
// visible figures into one value, so that a whole state can be compared at once.
class KeptResultTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // Focuses and selects the entry of the file at `path`, as a click does.
    void Pick(const std::string& path)
    {
        // Looks through the whole result tree by full path. A path that is not in it leaves the
        // focus where it was and reports nothing.
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->data.Dir + node->data.Name == path)
                Main().ListView->setCurrentIndex(Main().ListModel->IndexOf(node));
        }
        // Lets the event loop run once, so that the idle handler sets the commands for the new
        // focus.
        QTest::qWait(1);
    }

    // The status bar's panels and the summary's lines.
    QStringList Shown()
    {
        // The summary is opened first because its text is read from that window.
        Main().SummaryClick();
        QStringList shown{Main().StatusbarText(0), Main().StatusbarText(1)};
        // The summary is a child of the main window. The cast finds it by its C++ type, since the
        // windows have no meta object of their own for Qt's lookup by class.
        for (QObject* child : Main().children()) {
            if (auto* summary = dynamic_cast<TSumForm*>(child))
                shown << summary->Memo->toPlainText();
        }
        return shown;
    }
};

TEST_F(KeptResultTest, AnOpenedResultShowsTheScanAndAFileChangedSinceIsNotDeleted)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"),
                   File("c/pic.bin", std::string(5000, 'x')), File("d/pic.bin", std::string(5000, 'x'))});
    // Keeps the result file out of the scanned tree, and serves below as a root without
    // duplicates.
    TempTree elsewhere;
    ScanThroughDialog(tree.Root());
    const QStringList scanned = Shown();
    const int rows = Main().ListModel->SetCount();
    const std::string kept = elsewhere.Path("kept.json");
    Main().SaveResult(kept);

    ScanThroughDialog(elsewhere.Root());  // holds no duplicates: the list empties
    ASSERT_EQ(Main().ListModel->SetCount(), 0);
    // Only the time changes, the content stays "hello". The refusal below therefore rests on the
    // modification time recorded in the result file.
    SetModifiedTime(tree.Path("a/one.txt"), 12345);

    Main().OpenResult(kept);
    EXPECT_EQ(Main().ListModel->SetCount(), rows);
    // Opening shows the figures as they were saved, with a/one.txt still counted; the change comes
    // to light only when a command touches the file.
    EXPECT_EQ(Shown(), scanned);
    EXPECT_TRUE(Main().ListView->isExpanded(Row(0)));

    BoxAnswers answers;
    Pick(tree.Path("a/one.txt"));
    Main().FileDeleteClick();
    // The question, then the message that the deletion failed.
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text, "Die Datei \"one.txt\" konnte nicht gelöscht werden.");
    EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
    // An unchanged file is the one the file names, down to its inode and time.
    Pick(tree.Path("c/pic.bin"));
    Main().FileDeleteClick();
    // The list of boxes goes on growing: two from the first deletion, then the question for
    // pic.bin and the one about its folder.
    EXPECT_EQ(answers.seen.size(), 4u);  // and whether c, now empty, goes
    EXPECT_FALSE(Exists(tree.Path("c/pic.bin")));
    // Of the four files in two sets only c/pic.bin has gone; the refused a/one.txt still counts.
    EXPECT_EQ(Main().StatusbarText(0), "3  Duplikate");
}

TEST_F(KeptResultTest, AResultWithSetsOfIdenticalFoldersShowsThemAndOffItsSetsOfFilesOnly)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    TempTree elsewhere;
    windows.OptionsForm->SameFolders->setChecked(true);
    ScanThroughDialog(tree.Root());
    // Makes sure that the saved result really holds a folder set; without one the rest would prove
    // nothing about it.
    ASSERT_EQ(Main().Tree.GetFirst()->Dummy, nkFolderGroup);
    const std::string kept = elsewhere.Path("kept.json");
    Main().SaveResult(kept);

    Main().OpenResult(kept);
    ASSERT_EQ(Main().ListModel->SetCount(), 1);
    EXPECT_EQ(Text(Row(0), 0), "Ordner: 2");
    EXPECT_EQ(Text(Row(0, Row(0)), 0), "a");
    EXPECT_TRUE(Row(0, Row(0)).flags().testFlag(Qt::ItemIsUserCheckable));
    const QStringList shown = Shown();
    // No scan runs here, so the file set that now appears came out of the result file, which keeps
    // both kinds of set.
    windows.OptionsForm->SameFolders->setChecked(false);
    ASSERT_EQ(Main().ListModel->SetCount(), 1);
    EXPECT_EQ(Text(Row(0), 0), "Dateien: 2");
    EXPECT_EQ(Text(Row(0, Row(0)), 0), "one.txt");
    EXPECT_EQ(Shown(), shown);
}

TEST_F(KeptResultTest, AResultFromAnotherMachineOpensAndItsCommandsChangeNothing)
{
    // Built by hand, as no scan on this machine could find files below a folder that does not
    // exist.
    ResultTree foreign;
    TreeNode* set = foreign.AddChild(nullptr);
    set->Dummy = nkDupGroup;
    // The size of one copy; the two copies give the 12 bytes of the summary below.
    set->data.Size = 6;
    for (const std::string& dir : {Elsewhere("a/"), Elsewhere("b/")}) {
        TreeNode* entry = foreign.AddChild(set);
        entry->Dummy = nkDuplicate;
        entry->CheckType = ctCheckBox;
        foreign.SetFile(*entry, "one.txt", dir, 6);
        // An invented identity in which only the modification time is marked as known.
        entry->identity = {12, 34, {.modifiedNs = 56, .known = platform::FileTimes::kModified}};
    }
    TempTree folder;
    const std::string file = folder.Path("foreign.json");
    ScanSummary summary;
    summary.duplicates = 2;
    summary.duplicateBytes = 12;
    ResultFileContext context;
    context.roots = {Elsewhere("")};
    context.time = "2024-05-01T12:34:56Z";
    // What was protected where the result was made stays protected here.
    context.protectedFolders = {Elsewhere("b/")};
    std::ofstream(file) << ResultFileText(foreign, summary, context);

    BoxAnswers answers;
    Main().OpenResult(file);
    // The message after the assertion is evaluated only when it fails, so seen[0] is not read
    // while the list is empty.
    ASSERT_TRUE(answers.seen.empty()) << answers.seen[0].text.toStdString();
    ASSERT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
    EXPECT_EQ(Main().ProtectedDirs.Folders(), context.protectedFolders);
    // Asked with nodes of the tree built here, not with those of the window, so protection goes by
    // the path: a/ is free and b/ is protected.
    EXPECT_FALSE(Main().IsProtected(*foreign.GetFirst()->FirstChild()));
    EXPECT_TRUE(Main().IsProtected(*foreign.GetFirst()->FirstChild()->NextSibling()));
    Pick(Elsewhere("a/one.txt"));
    EXPECT_FALSE(Main().MDelete->isEnabled());
    // Calls the handler directly, past the disabled menu item: it has to do nothing by itself,
    // without even a question.
    Main().FileDeleteClick();
    EXPECT_TRUE(answers.seen.empty());
    // Lifts the protection of b/, so that its file can be ticked and the deletion gets as far as
    // the missing file.
    Main().ProtectedDirs.Clear();
    Main().SelectAllButNotFirst();
    Main().DeleteSelectedClick();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text.toStdString(),
              "Folgende Dateien konnten nicht gelöscht werden:     \n\n" + Elsewhere("b/one.txt") + "\n");
    // A file that could not be deleted keeps its entry, even though it is not on this machine.
    EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
}

TEST_F(KeptResultTest, AFileThatIsNoResultIsRefusedAndTheListStaysAsItWas)
{
    TempTree tree({File("a.txt", "same"), File("b.txt", "same")});
    ScanThroughDialog(tree.Root());
    const QStringList scanned = Shown();
    const std::string broken = tree.Path("broken.json");
    // The document breaks off after the first key; the stream is closed at the end of the
    // statement, before the file is opened as a result.
    std::ofstream(broken) << "{\"format\":";

    BoxAnswers answers;
    Main().OpenResult(broken);
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].text.toStdString(),
              "\"broken.json\" ist keine gültige Ergebnisdatei: sie endet mitten im Dokument");
    EXPECT_EQ(answers.seen[0].caption, "Ergebnis öffnen");
    EXPECT_EQ(answers.seen[0].icon, QMessageBox::Critical);
    // The list is as full as before, so the file was refused before the old result was given up.
    EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
    EXPECT_EQ(Shown(), scanned);

    // The folder "missing" does not exist, so the file cannot be created.
    Main().SaveResult(tree.Path("missing/kept.json"));
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text, "\"kept.json\" konnte nicht gespeichert werden.");
    EXPECT_EQ(answers.seen[1].caption, "Ergebnis speichern");
}

TEST_F(KeptResultTest, TheMenuItemsAskForAResultFileAndDoNothingWhenCancelled)
{
    TempTree tree({File("a.txt", "same"), File("b.txt", "same")});
    ScanThroughDialog(tree.Root());
    for (QAction* item : {Main().MSaveResult, Main().MOpenResult}) {
        SCOPED_TRACE(item->objectName().toStdString());
        QFileDialog::AcceptMode mode{};
        QString title;
        QStringList filters;
        // Set up before the item is triggered, because trigger() returns only once the dialog has
        // closed. The values are copied out while the dialog is still there.
        ModalAnswerer answerer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            mode = dialog->acceptMode();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->reject();
        });
        item->trigger();
        // Exactly one window came up: cancelling leads to no further box.
        EXPECT_EQ(answerer.Answered(), 1);
        EXPECT_EQ(title, QString(item->text()).remove('&'));  // the caption without its mnemonic
        EXPECT_EQ(mode, item == Main().MSaveResult ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(filters, QStringList{"Zwirnel-Ergebnis (*.json)"});
    }
    EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
}

}  // namespace
}  // namespace zwirnel::test
