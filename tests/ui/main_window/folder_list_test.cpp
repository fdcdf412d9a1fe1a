// Sets of identical folders in the result list: shown by "Gleiche Ordner zusammenfassen" in
// place of the file sets inside them, counted as those were, marked as file sets are, deleted,
// trashed and hard-linked whole, and gone once a file inside one of them went.
#include "box_answers.h"
#include "program_harness.h"

#include "common/path_text.h"
#include "common/text_forms.h"
#include "scan/folder_sets.h"
#include "support/disk_entry.h"
#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

namespace zwirnel::test {
namespace {

// Runs the main window against a small tree of real files: a test scans it through the dialog,
// ticks or focuses entries, runs a command and checks both the disk and the list. The result tree
// holds the folder sets and the file sets inside them side by side, and the "SameFolders" option
// decides which of them the list model shows. The entry lookups therefore walk the result tree,
// while reading headers, focusing and ticking go through the model. Message boxes are answered by
// a BoxAnswers object, which has to exist before the command runs and records what was asked.
class FolderListTest : public ProgramTest {
protected:
    // "Fotos" and "Kopie" are identical, with a sub-folder each; "lose/x.txt" has its copy in
    // "andere", which holds another file as well.
    FolderListTest()
        : tree({File("Fotos/a.jpg", "AAAA"), File("Fotos/tief/b.jpg", "BBBBBB"), File("Kopie/a.jpg", "AAAA"),
                File("Kopie/tief/b.jpg", "BBBBBB"), File("lose/x.txt", "xx"), File("andere/x.txt", "xx"),
                File("andere/y.txt", "nur hier")})
    {
        // Every test starts with folder sets shown, whatever the default of the option is; the
        // default is checked on a fresh form in the first test.
        Combine(true);
    }

    TMainForm& Main() { return *windows.MainForm; }
    // The list follows the check box at once, without a new scan: tests read Headers() right after
    // this call.
    void Combine(bool on) { windows.OptionsForm->SameFolders->setChecked(on); }

    // The list's sets as their headers' texts, in list order.
    QStringList Headers() const
    {
        QStringList headers;
        // SetCount() covers the sets shown, not those in the result tree, so the folder option and
        // the filter both change what comes back.
        for (int set = 0; set < windows.MainForm->ListModel->SetCount(); ++set)
            headers << Text(Row(set), 0);
        return headers;
    }

    // Compares the bare folder name and returns the first match, which is enough because the outer
    // folders of the fixture have different names. A miss records a failure but does not end the
    // test, and the caller gets null.
    TreeNode* FolderEntry(const std::string& name)
    {
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->Dummy == nkFolder && node->data.Name.View() == name)
                return node;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }

    // Compares the whole path below the fixture's own tree, so files of another TempTree are not
    // found here. Dir carries its closing separator, which is why Dir + Name is the full path.
    TreeNode* FileEntry(const std::string& path)
    {
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->Dummy == nkDuplicate && node->data.Dir + node->data.Name == tree.Path(path))
                return node;
        }
        ADD_FAILURE() << path;
        return nullptr;
    }

    // The idle handler is what enables and disables the commands for the focused entry. Calling it
    // directly brings them up to date without waiting for the event loop.
    void Focus(const TreeNode* node)
    {
        Main().ListView->setCurrentIndex(Main().ListModel->IndexOf(node));
        Main().OnIdle();
    }

    // Sets the tick through the model's check state role, as the view does for a click, rather
    // than writing CheckState into the node. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void Tick(const TreeNode* node)
    {
        ASSERT_TRUE(Main().ListModel->setData(Main().ListModel->IndexOf(node), Qt::Checked, Qt::CheckStateRole));
    }

    TempTree tree;
};

TEST_F(FolderListTest, TheListShowsFolderSetsInPlaceOfTheFileSetsInsideThemAndCountsTheSame)
{
    EXPECT_TRUE(TOptionsForm(nullptr).SameFolders->isChecked());  // on by default
    ScanThroughDialog(tree.Root());
    // The one folder set stands for the file sets of a.jpg and b.jpg. The x.txt files stay a file
    // set, because "andere" also holds y.txt and so is not identical to "lose".
    EXPECT_EQ(Headers(), QStringList({"Ordner: 2", "Dateien: 2"}));
    const QModelIndex entry = Row(0, Row(0));
    EXPECT_EQ(Text(entry, 0), "Fotos");
    // 4 bytes of a.jpg and 6 of tief/b.jpg: the size of a folder takes in its sub-folders.
    EXPECT_EQ(Text(entry, 1), QString::fromStdString(FormatSize(10)));  // its files added
    EXPECT_EQ(Text(entry, 2), "");
    EXPECT_EQ(Text(entry, 3), PathToQString(tree.Root()));
    EXPECT_FALSE(entry.data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(entry.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(entry.flags().testFlag(Qt::ItemIsUserCheckable));
    const QStringList totals{Main().StatusbarText(0), Main().StatusbarText(1)};
    // Files are counted, not folders: two each of a.jpg, b.jpg and x.txt make 6, although the list
    // shows only four entries.
    EXPECT_EQ(totals.first(), "6  Duplikate");

    // Off, the file sets inside the folders come back, and the figures stay.
    Combine(false);
    EXPECT_EQ(Headers(), QStringList({"Dateien: 2", "Dateien: 2", "Dateien: 2"}));
    EXPECT_EQ(QStringList({Main().StatusbarText(0), Main().StatusbarText(1)}), totals);
    Combine(true);
    EXPECT_EQ(Headers(), QStringList({"Ordner: 2", "Dateien: 2"}));
}

TEST_F(FolderListTest, TheFolderOverviewShowsAFolderPairAsTheFolderSetsThatHoldIt)
{
    ScanThroughDialog(tree.Root());
    const auto folderOf = [this](const std::string& file) {
        // Cuts the five characters of "a.jpg" and keeps the separator before them, so the folder
        // has the closing slash that Dir has in the result tree. Only paths ending in that name
        // may be passed.
        const std::string path = tree.Path(file);
        return path.substr(0, path.size() - std::string("a.jpg").size());
    };
    // The file set of a.jpg lies in the folder set, which the list shows in its place.
    Main().ShowFolderSets(folderOf("Fotos/a.jpg"), folderOf("Kopie/a.jpg"));
    EXPECT_EQ(Headers(), QStringList({"Ordner: 2"}));
    Combine(false);
    Main().ShowFolderSets(folderOf("Fotos/a.jpg"), folderOf("Kopie/a.jpg"));
    // Only the set of a.jpg is left: the copies of b.jpg lie in the "tief" folders, which are
    // another pair, and those of x.txt in "lose" and "andere".
    EXPECT_EQ(Headers(), QStringList({"Dateien: 2"}));
}

TEST_F(FolderListTest, SortFilterAndWasteOrderTakeFolderSetsAsSets)
{
    ScanThroughDialog(tree.Root());
    // By the size of one copy: the folder set's 10 bytes against the file set's 2.
    ClickHeader(1);
    const QStringList once = Headers();
    ClickHeader(1);
    // The second click on the same column turns the direction round, so the two headers change
    // places.
    EXPECT_EQ(Headers(), QStringList({once.at(1), once.at(0)}));
    // The test does not assume which direction the clicks end in, but reads it: ascending puts the
    // 2 bytes first, descending the 10.
    EXPECT_EQ(Headers().at(0), Main().Tree.Header.SortDirection == sdAscending ? "Dateien: 2" : "Ordner: 2");
    Main().MWasteOrder->trigger();
    // With two copies in each set, one copy is waste: 10 bytes for the folder set against 2 for
    // the file set, so the folder set leads.
    EXPECT_EQ(Headers(), QStringList({"Ordner: 2", "Dateien: 2"}));

    Main().FilterEdit->setText("Kopie");
    // One matching entry keeps the whole set: "Fotos" does not match, yet the header still says 2.
    EXPECT_EQ(Headers(), QStringList({"Ordner: 2"}));
    // The total is 2 and not 4: the file sets hidden behind the folder set do not count as groups
    // of the list.
    EXPECT_EQ(Main().FilterCount->text(), "1 von 2 Gruppen gezeigt");
    // "lose" occurs in the folder of x.txt and not in its name, so the filter looks at the path as
    // well.
    Main().FilterEdit->setText("lose");
    EXPECT_EQ(Headers(), QStringList({"Dateien: 2"}));
}

TEST_F(FolderListTest, AMassDeleteRemovesTheTickedFolderBesideTheTickedFiles)
{
    ScanThroughDialog(tree.Root());
    Tick(FolderEntry("Kopie"));
    Tick(FileEntry("lose/x.txt"));

    BoxAnswers answers({"Ja", "Nein"});  // no to the empty folders
    Main().DeleteSelectedClick();
    ASSERT_EQ(answers.seen.size(), 2u);
    // The question counts files and folders on separate lines, each with its own size; the two
    // files inside "Kopie" do not appear in the file line.
    EXPECT_TRUE(answers.seen[0].text.endsWith(
        QString::fromUtf8("\n1 Datei (") + QString::fromStdString(FormatSize(2)) +
        QString::fromUtf8(") wird endgültig gelöscht.\n1 Ordner (") + QString::fromStdString(FormatSize(10)) +
        QString::fromUtf8(") wird endgültig gelöscht.")))
        << answers.seen[0].text.toStdString();
    EXPECT_TRUE(answers.seen[1].text.contains("leer")) << answers.seen[1].text.toStdString();
    EXPECT_FALSE(Exists(tree.Path("lose/x.txt")));
    EXPECT_FALSE(Exists(tree.Path("Kopie")));
    EXPECT_TRUE(Exists(tree.Path("Fotos/tief/b.jpg")));
    // The folder set is gone with it; the files of "Fotos" are listed as files again.
    EXPECT_FALSE(Headers().contains("Ordner: 2"));
    // A set stays listed with a single file left: a.jpg and b.jpg of "Fotos", and andere/x.txt.
    EXPECT_EQ(Headers().size(), 3);
    // The closing message counts files again: x.txt and the two inside "Kopie" make 3, and 2 + 4 +
    // 6 bytes make 12.
    EXPECT_TRUE(Main().StatusbarText(2).startsWith(QString::fromUtf8("3 Dateien gelöscht, ") +
                                                   QString::fromStdString(FormatSize(12)) + " frei"))
        << Main().StatusbarText(2).toStdString();
}

TEST_F(FolderListTest, DeletingAFolderLeavesWhatTheScanDidNotSeeAndSaysSo)
{
    ScanThroughDialog(tree.Root());
    // Written after the scan, so the result knows nothing of it. The temporary stream closes at
    // the end of the statement, and the file is complete before the deletion starts.
    std::ofstream(tree.Path("Kopie/tief/neu.txt")) << "neu";
    Focus(FolderEntry("Kopie"));
    EXPECT_TRUE(Main().MDelete->isEnabled());
    EXPECT_TRUE(Main().PDelete->isEnabled());

    BoxAnswers answers;
    Main().FileDeleteClick();
    // The first two boxes are the question and the report of failures; more may follow and are not
    // looked at.
    ASSERT_GE(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[0].text, "Soll der Ordner \"Kopie\" wirklich gelöscht werden?");
    const QString failures = answers.seen[1].text;
    EXPECT_TRUE(failures.startsWith("Folgende Dateien und Ordner konnten nicht gelöscht werden"))
        << failures.toStdString();
    EXPECT_TRUE(failures.contains(QString::fromUtf8("nicht vollständig entfernt"))) << failures.toStdString();
    EXPECT_TRUE(failures.contains(PathToQString(tree.Path("Kopie/tief/neu.txt")))) << failures.toStdString();
    // The two files the scan saw are gone, while the new one stays and holds "Kopie/tief" in place
    // with it.
    EXPECT_FALSE(Exists(tree.Path("Kopie/a.jpg")));
    EXPECT_FALSE(Exists(tree.Path("Kopie/tief/b.jpg")));
    EXPECT_TRUE(Exists(tree.Path("Kopie/tief/neu.txt")));
    EXPECT_TRUE(Exists(tree.Path("Fotos/a.jpg")));
    // The set goes although a folder "Kopie" is still on disk, since that folder no longer has the
    // content of "Fotos".
    EXPECT_FALSE(Headers().contains("Ordner: 2"));
}

TEST_F(FolderListTest, TheTrashTakesTheFolderAsOneItem)
{
    // The trash is a tree of its own, outside the scanned root, so what lands in it cannot turn up
    // in the scan.
    TempTree trash({Folder("Papierkorb")});
    platform.trashFolder = trash.Path("Papierkorb/");
    windows.OptionsForm->UseTrash->setChecked(true);
    ScanThroughDialog(tree.Root());
    Tick(FolderEntry("Kopie"));
    BoxAnswers answers({"Ja", "Nein"});
    Main().DeleteSelectedClick();
    EXPECT_FALSE(Exists(tree.Path("Kopie")));
    // The folder arrives under its own name with "tief" still inside it, not as loose files.
    EXPECT_TRUE(Exists(trash.Path("Papierkorb/Kopie/tief/b.jpg")));
    EXPECT_FALSE(Headers().contains("Ordner: 2"));
    EXPECT_TRUE(
        Main().StatusbarText(2).startsWith(QString::fromUtf8("2 Dateien in den Papierkorb verschoben")))
        << Main().StatusbarText(2).toStdString();
}

TEST_F(FolderListTest, AKeptFolderChangedAfterTheScanIsNoCopyOfTheTickedOne)
{
    ScanThroughDialog(tree.Root());
    // What has to hold after both attempts: no file of "Kopie" is lost and the folder set is still
    // listed.
    const auto kopieWhole = [this] {
        EXPECT_TRUE(Exists(tree.Path("Kopie/a.jpg")));
        EXPECT_TRUE(Exists(tree.Path("Kopie/tief/b.jpg")));
        EXPECT_TRUE(Headers().contains("Ordner: 2"));
    };
    // Changed before the command: the guard asks, and No keeps the ticked folder.
    Tick(FolderEntry("Kopie"));
    // With one more file "Fotos" is no longer identical to "Kopie", so deleting "Kopie" would
    // leave no checked copy of the content.
    std::ofstream(tree.Path("Fotos/neu.txt")) << "neu";
    {
        // The block ends the life of these answers before the second attempt creates its own.
        BoxAnswers answers({"Ja", "Nein"});
        Main().DeleteSelectedClick();
        ASSERT_EQ(answers.seen.size(), 2u);
        EXPECT_TRUE(answers.seen[1].text.startsWith("In 1 Gruppe bliebe keine"))
            << answers.seen[1].text.toStdString();
    }
    kopieWhole();
    // No also takes the tick away, which is why the second attempt has to tick the folder again.
    EXPECT_EQ(FolderEntry("Kopie")->CheckState, csUncheckedNormal);

    // Changed while the folder goes to the trash: it comes back, and the failures say why.
    ASSERT_TRUE(std::filesystem::remove(tree.Path("Fotos/neu.txt")));
    TempTree trash({Folder("Papierkorb")});
    platform.trashFolder = trash.Path("Papierkorb/");
    windows.OptionsForm->UseTrash->setChecked(true);
    // The hook runs during the deletion, after the check made before the command has found "Fotos"
    // unchanged. That leaves the later check, made while the folder is on its way to the trash, to
    // notice the new file.
    platform.beforeConfirm = [this] { std::ofstream(tree.Path("Fotos/neu.txt")) << "neu"; };
    Tick(FolderEntry("Kopie"));
    BoxAnswers answers;
    Main().DeleteSelectedClick();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_TRUE(answers.seen[1].text.contains(PathToQString(tree.Path("Kopie/")) +
                                              QString::fromUtf8(" (kein anderer Ordner der Gruppe ist "
                                                                "vollständig und unverändert)")))
        << answers.seen[1].text.toStdString();
    EXPECT_FALSE(Exists(trash.Path("Papierkorb/Kopie")));
    kopieWhole();
}

TEST_F(FolderListTest, BothFoldersTickedAskForTheLastCopyAndNoKeepsOne)
{
    ScanThroughDialog(tree.Root());
    Tick(FolderEntry("Fotos"));
    Tick(FolderEntry("Kopie"));
    // The first of the set stays; the other goes.
    const std::string kept(FolderEntry("Fotos")->Parent()->FirstChild()->data.Name.View());
    // The order of the two folders in their set is read from the result tree rather than assumed.
    // Both names are copies, taken before the command removes an entry.
    const std::string gone = kept == "Fotos" ? "Kopie" : "Fotos";
    BoxAnswers answers({"Ja", "Nein"});
    Main().DeleteSelectedClick();
    ASSERT_GE(answers.seen.size(), 2u);
    EXPECT_EQ(answers.seen[1].text.toStdString(),
              "In 1 Gruppe bliebe keine geprüfte Kopie ihres Inhalts übrig.\n\nJa: auch dort alle markierten "
              "Ordner löschen.\nNein: in jeder dieser Gruppen den ersten markierten Ordner behalten.\n"
              "Abbrechen: nichts löschen.");
    EXPECT_TRUE(Exists(tree.Path(kept + "/tief/b.jpg")));
    EXPECT_FALSE(Exists(tree.Path(gone)));
}

TEST_F(FolderListTest, HardLinksJoinTheTickedFolderToTheKeptOne)
{
    ScanThroughDialog(tree.Root());
    Tick(FolderEntry("Kopie"));
    BoxAnswers answers;
    Main().HardLinkSelectedClick();
    ASSERT_EQ(answers.seen.size(), 1u);  // the question, and no failures
    EXPECT_FALSE(answers.seen[0].text.contains(QString::fromUtf8("unberührt")));
    // Both folders lie in the same temporary tree, so equal inode numbers mean that two paths name
    // one file.
    const auto inode = [this](const char* path) { return FactsOf(tree.Path(path)).identity.inode; };
    EXPECT_EQ(inode("Kopie/a.jpg"), inode("Fotos/a.jpg"));
    EXPECT_EQ(inode("Kopie/tief/b.jpg"), inode("Fotos/tief/b.jpg"));
    // Linking removes no entry, so the folder is still found in the list, only without its tick.
    EXPECT_EQ(FolderEntry("Kopie")->CheckState, csUncheckedNormal);
    EXPECT_TRUE(Main().StatusbarText(2).startsWith(QString::fromUtf8("2 Dateien ersetzt")))
        << Main().StatusbarText(2).toStdString();
}

TEST_F(FolderListTest, AFileDeletedInsideAListedFolderTakesTheFolderSetAway)
{
    // The mass deletion of a ticked file, and "Löschen" on the focused one.
    for (const bool ticked : {true, false}) {
        // A fresh tree for each pass, because the pass deletes a file. It holds nothing besides
        // the two folders, so the folder set is the only set shown.
        TempTree copies({File("Fotos/a.jpg", "AAAA"), File("Kopie/a.jpg", "AAAA"), File("Fotos/b.jpg", "BB"),
                         File("Kopie/b.jpg", "BB")});
        Combine(true);
        ScanThroughDialog(copies.Root());
        ASSERT_EQ(Headers(), QStringList({"Ordner: 2"}));
        // File entries inside identical folders have a place in the list only while the option is
        // off, and both ways of deleting below need the entry in the list.
        Combine(false);
        TreeNode* file = nullptr;
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->Dummy == nkDuplicate && node->data.Dir + node->data.Name == copies.Path("Kopie/a.jpg"))
                file = node;
        }
        ASSERT_NE(file, nullptr);
        BoxAnswers answers;
        if (ticked) {
            Tick(file);
            Main().DeleteSelectedClick();
        } else {
            Focus(file);
            Main().FileDeleteClick();
        }
        EXPECT_FALSE(Exists(copies.Path("Kopie/a.jpg")));
        // Switching the option back on would show the folder set again if it had outlived the
        // deletion.
        Combine(true);
        // The file sets inside the folders, shown again.
        EXPECT_EQ(Headers(), QStringList({"Dateien: 1", "Dateien: 2"})) << ticked;
    }
}

TEST_F(FolderListTest, AFolderEntryOpensAndShowsItsProperties)
{
    ScanThroughDialog(tree.Root());
    Focus(FolderEntry("Fotos"));
    EXPECT_TRUE(Main().MOpen->isEnabled());
    EXPECT_TRUE(Main().MProperty->isEnabled());
    EXPECT_TRUE(Main().POpenFolder->isEnabled());

    // "Gruppe setzen" on the folder set's header.
    Main().ListView->setCurrentIndex(Row(0));
    Main().OnIdle();
    EXPECT_TRUE(Main().PUnSelectGroup->isEnabled());
}

TEST_F(FolderListTest, AllButTheNewestKeepsTheFolderWithTheNewestFileInside)
{
    // The times are set before the scan, which reads them. A folder counts as being as new as its
    // newest file at any depth: "Fotos" has 1'000'000, and "Kopie" gets 2'000'000 from tief/b.jpg
    // although its a.jpg is no newer.
    SetModifiedTime(tree.Path("Fotos/a.jpg"), 1'000'000);
    SetModifiedTime(tree.Path("Fotos/tief/b.jpg"), 1'000'000);
    SetModifiedTime(tree.Path("Kopie/a.jpg"), 1'000'000);
    SetModifiedTime(tree.Path("Kopie/tief/b.jpg"), 2'000'000);
    ScanThroughDialog(tree.Root());
    Main().SelectAllButNewest();
    EXPECT_EQ(FolderEntry("Fotos")->CheckState, csCheckedNormal);
    EXPECT_EQ(FolderEntry("Kopie")->CheckState, csUncheckedNormal);
    // The file sets inside, which the list does not show, are left as they were.
    for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
        // The prefix takes in "Fotos/tief" too. Its b.jpg is older than the copy in "Kopie", so a
        // command that also worked on the hidden file sets would have ticked it.
        if (node->Dummy == nkDuplicate && node->data.Dir.starts_with(tree.Path("Fotos"))) {
            EXPECT_EQ(node->CheckState, csUncheckedNormal);
        }
    }
}

}  // namespace
}  // namespace zwirnel::test
