// The commands on listed files, on a folder scanned for real: deleting one file or every
// checked one, to the trash or for good, with the list following at once, and replacing
// checked files by hard links; and what they believe of a result opened from a file.
#include "file_commands_harness.h"

#include "common/text_forms.h"
#include "support/moved_leaf.h"
#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"

#include <QAction>
#include <QCheckBox>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

// Puts a new file with the same name and content in the place of `path`. It is made before
// the old one goes, so it cannot get the old inode back.
void Replace(TempTree& tree, const std::string& relative)
{
    const std::string path = tree.Path(relative);
    std::string content(static_cast<std::size_t>(std::filesystem::file_size(path)), 'x');
    tree.Add(File(relative + ".new", content));
    std::filesystem::rename(path + ".new", path);
}

// A name the deletion must take as it is and the questions show decoded: on Linux one that
// is not UTF-8, on Windows one that no ANSI code page holds.
#ifdef _WIN32
const std::string kOddName = "one\u20AC\u03A9.txt";
const QString kOddNameShown = QString::fromUtf8("one\u20AC\u03A9.txt");
#else
const std::string kOddName = "one\xff.txt";
const QString kOddNameShown = QString::fromUtf8("one\uFFFD.txt");
#endif

// The question of the mass deletion, with the line that says what it will do.
QString MassQuestion(const std::string& what)
{
    return QString::fromUtf8("Diese Funktion löscht alle mit einem Häkchen versehenden Dateien.   \n"
                             "Sollen alle markierten Dateien gelöscht werden?\n") +
           QString::fromStdString(what);
}

// The failure list of the mass deletion or the linking with `lines` in it.
QString Failures(const char* participle, const std::vector<std::string>& lines)
{
    std::string text = std::string("Folgende Dateien konnten nicht ") + participle + " werden:     \n\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return QString::fromStdString(text);
}

TEST_F(FileCommandsTest, DeletingTheFocusedFileRemovesItsRowAndAnEmptiedSet)
{
    TempTree tree({File("a/" + kOddName, "hello\n"), File("b/" + kOddName, "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x'))});
    ScanThroughDialog(tree.Root());
    ResultModel& model = *Main().ListModel;
    ASSERT_EQ(model.SetCount(), 2);
    EXPECT_EQ(Main().StatusbarText(0), "4  Duplikate");

    BoxAnswers answers;
    const TreeNode* texts = NodeAt(tree.Path("a/" + kOddName))->Parent();
    Pick(IndexAt(tree.Path("a/" + kOddName)));
    Main().MDelete->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    ExpectBox(answers.seen[0],
              QString::fromUtf8("Soll die Datei \"") + kOddNameShown +
                  QString::fromUtf8("\" wirklich gelöscht werden?"),
              QMessageBox::Warning, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("a/" + kOddName)));
    EXPECT_TRUE(Exists(tree.Path("b/" + kOddName)));
    EXPECT_EQ(NodeAt(tree.Path("a/" + kOddName)), nullptr);
    ASSERT_EQ(model.EntryCount(model.IndexOf(texts)), 1);
    EXPECT_EQ(Text(model.IndexOf(texts), 0), "Dateien: 1");
    EXPECT_EQ(Main().StatusbarText(0), "3  Duplikate");
    EXPECT_EQ(Main().StatusbarText(1).toStdString(), "9" + std::string(1, UserDecimalSeparator()) + "77 KB");

    // The last entry of a set takes its header along; the other set stays expanded, which
    // it would not after a reset of the list.
    Pick(IndexAt(tree.Path("b/" + kOddName)));
    Main().PDelete->trigger();
    ASSERT_EQ(answers.seen.size(), 3u);
    ExpectBox(answers.seen[2], LastCopyQuestion(kOddNameShown), QMessageBox::Warning, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("b/" + kOddName)));
    ASSERT_EQ(model.SetCount(), 1);
    EXPECT_EQ(Text(Row(0), 0), "Dateien: 2");
    EXPECT_TRUE(List().isExpanded(Row(0)));
    EXPECT_EQ(Main().StatusbarText(0), "2  Duplikate");
    EXPECT_EQ(Main().ScanObject.CountNodes(nkDupGroup), 1);
}

TEST_F(FileCommandsTest, AFileThatIsNotDeletedKeepsItsRow)
{
    struct Case {
        const char* what;
        QString press;
        std::function<void(TempTree&)> change;  // after the scan
        bool failureShown;
    };
    const Case cases[] = {
        {"answered No", "Nein", [](TempTree&) {}, false},
        {"replaced after the scan", "Ja", [](TempTree& tree) { Replace(tree, "a/one.txt"); }, true},
        {"changed after the scan, same inode and size", "Ja",
         [](TempTree& tree) { SetModifiedTime(tree.Path("a/one.txt"), 12345); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        c.change(tree);
        BoxAnswers answers({c.press});
        Pick(IndexAt(tree.Path("a/one.txt")));
        Main().FileDeleteClick();

        ASSERT_EQ(answers.seen.size(), c.failureShown ? 2u : 1u);
        if (c.failureShown) {
            ExpectBox(answers.seen[1], "Die Datei \"one.txt\" konnte nicht gelöscht werden.",
                      QMessageBox::Critical, {"OK"});
        }
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_NE(NodeAt(tree.Path("a/one.txt")), nullptr);
        EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
        EXPECT_EQ(Main().StatusbarText(0), "2  Duplikate");
    }
}

TEST_F(FileCommandsTest, DeletingTheCheckedFilesListsEveryFailureAndDeletesTheRest)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("locked.txt", "secret"), File("a/pic.bin", std::string(5000, 'x')),
                   File("b/pic.bin", std::string(5000, 'x')), File("d/all.dat", "gone both"),
                   File("e/all.dat", "gone both")});
    ScanThroughDialog(tree.Root());
    AddDeniedEntry(tree.Path("locked.txt"));  // never touched by the mass deletion, even marked
    const int topRows = Main().ListModel->SetCount();
    for (const char* checked :
         {"locked.txt", "a/one.txt", "b/one.txt", "c/one.txt", "b/pic.bin", "d/all.dat", "e/all.dat"})
        NodeAt(tree.Path(checked))->CheckState = csCheckedNormal;
    std::filesystem::remove(tree.Path("a/one.txt"));  // vanished: a failure, not skipped
    Replace(tree, "b/one.txt");

    BoxAnswers answers;
    Main().TDeleteButton->trigger();
    ASSERT_EQ(answers.seen.size(), 4u);
    ExpectBox(answers.seen[0],
              MassQuestion("6 Dateien (" + FormatSize(5036) + ") werden endgültig gelöscht."),
              QMessageBox::Warning, {"Ja", "Nein"});
    // Every entry of two sets is checked; "Ja" removes them all.
    EXPECT_TRUE(answers.seen[1].text.startsWith("In 2 Gruppen bliebe keine geprüfte Kopie"))
        << answers.seen[1].text.toStdString();
    const QString failed =
        QString::fromStdString(tree.Path("a/one.txt") + "\n" + tree.Path("b/one.txt") + "\n");
    ExpectBox(answers.seen[2], "Folgende Dateien konnten nicht gelöscht werden:     \n\n" + failed,
              QMessageBox::Critical, {"OK"});
    // b keeps the file that could not go.
    ExpectBox(answers.seen[3],
              QString::fromStdString("3 Ordner sind jetzt leer:\n\n" + tree.Path("c/") + "\n" +
                                     tree.Path("d/") + "\n" + tree.Path("e/") +
                                     "\n\nSollen die leeren Ordner entfernt werden?"),
              QMessageBox::Question, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("e")));
    EXPECT_TRUE(Exists(tree.Path("b")));
    EXPECT_TRUE(Main().StatusbarText(2).endsWith(", 3 leere Ordner entfernt"))
        << Main().StatusbarText(2).toStdString();

    EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
    EXPECT_FALSE(Exists(tree.Path("c/one.txt")));
    EXPECT_TRUE(Exists(tree.Path("locked.txt")));
    EXPECT_TRUE(Exists(tree.Path("a/pic.bin")));
    EXPECT_FALSE(Exists(tree.Path("b/pic.bin")));
    EXPECT_EQ(NodeAt(tree.Path("c/one.txt")), nullptr);
    EXPECT_NE(NodeAt(tree.Path("a/one.txt")), nullptr);
    ResultModel& model = *Main().ListModel;
    EXPECT_EQ(Text(model.IndexOf(NodeAt(tree.Path("a/one.txt"))->Parent()), 0), "Dateien: 2");
    EXPECT_EQ(Text(model.IndexOf(NodeAt(tree.Path("a/pic.bin"))->Parent()), 0), "Dateien: 1");
    EXPECT_EQ(Main().StatusbarText(0), "3  Duplikate");
    EXPECT_TRUE(List().updatesEnabled());
    // The set whose every entry went is gone; the others stay open as they were.
    EXPECT_EQ(model.SetCount(), topRows - 1);
    EXPECT_TRUE(List().isExpanded(model.IndexOf(NodeAt(tree.Path("a/pic.bin"))->Parent())));
    EXPECT_TRUE(List().isExpanded(model.IndexOf(NodeAt(tree.Path("a/one.txt"))->Parent())));
}

TEST_F(FileCommandsTest, DeletingTheCheckedFilesAsksFirstAndDeletesNothingUnchecked)
{
    struct Case {
        const char* what;
        QString press;
        bool check;
        const char* summary;
    };
    for (const Case& c :
         {Case{"nothing checked", "Ja", false, "0 Dateien (0 Byte) werden endgültig gelöscht."},
          Case{"answered No", "Nein", true, "1 Datei (6 Byte) wird endgültig gelöscht."}}) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        NodeAt(tree.Path("a/one.txt"))->CheckState = c.check ? csCheckedNormal : csUncheckedNormal;
        BoxAnswers answers({c.press});
        Main().DeleteSelectedClick();
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].text, MassQuestion(c.summary));
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
        EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
    }
}

TEST_F(FileCommandsTest, AnAccessDeniedEntryIsDeletedOneByOneWhileItIsTheSameFile)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("locked.txt", "secret")});
    ScanThroughDialog(tree.Root());
    AddDeniedEntry(tree.Path("locked.txt"));
    BoxAnswers answers;
    Pick(Row(0, Row(0)));
    EXPECT_TRUE(Main().MDelete->isEnabled());
    Main().MDelete->trigger();
    EXPECT_EQ(answers.seen.size(), 1u);
    EXPECT_FALSE(Exists(tree.Path("locked.txt")));
    // The access-denied header stays, empty.
    EXPECT_EQ(Text(Row(0), 0), "Zugriff verweigert.");
    EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 0);
}

TEST_F(FileCommandsTest, TheLastVerifiedCopyGoesOnlyAfterASecondYes)
{
    struct Case {
        const char* what;
        std::function<void(TempTree&)> change;  // to the other entry, after the scan
    };
    const Case cases[] = {
        {"the other copy vanished", [](TempTree& tree) { std::filesystem::remove(tree.Path("b/one.txt")); }},
        {"the other copy replaced", [](TempTree& tree) { Replace(tree, "b/one.txt"); }},
        {"the other copy touched", [](TempTree& tree) { SetModifiedTime(tree.Path("b/one.txt"), 12345); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        c.change(tree);
        Pick(IndexAt(tree.Path("a/one.txt")));
        {
            BoxAnswers answers({"Ja", "Nein"});
            Main().FileDeleteClick();
            ASSERT_EQ(answers.seen.size(), 2u);
            ExpectBox(answers.seen[1], LastCopyQuestion("one.txt"), QMessageBox::Warning, {"Ja", "Nein"});
            EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        }
        BoxAnswers answers({"Ja", "Ja", "Nein"});
        Main().FileDeleteClick();
        EXPECT_EQ(answers.seen.size(), 3u);  // and whether the emptied folder goes: no
        EXPECT_FALSE(Exists(tree.Path("a/one.txt")));
        EXPECT_TRUE(Exists(tree.Path("a")));
        EXPECT_EQ(NodeAt(tree.Path("a/one.txt")), nullptr);
    }
}

TEST_F(FileCommandsTest, TheMassDeletionAsksOnceForTheSetsThatWouldLoseEveryCopy)
{
    struct Case {
        QString press;
        std::vector<const char*> left;  // of the checked files
    };
    const Case cases[] = {
        {"Ja", {}},
        {"Nein", {"a/one.txt"}},  // the first checked entry of the set stays, unchecked
        {"Abbrechen", {"a/one.txt", "b/one.txt", "c/one.txt", "b/pic.bin"}},
    };
    const std::vector<const char*> checked{"a/one.txt", "b/one.txt", "c/one.txt", "b/pic.bin"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press.toStdString());
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"),
                       File("c/one.txt", "hello\n"), File("a/pic.bin", std::string(5000, 'x')),
                       File("b/pic.bin", std::string(5000, 'x'))});
        ScanThroughDialog(tree.Root());
        for (const char* path : checked)
            NodeAt(tree.Path(path))->CheckState = csCheckedNormal;

        BoxAnswers answers({"Ja", c.press});
        Main().DeleteSelectedClick();
        // No failures; the folders b and c left empty are asked about where their files went.
        ASSERT_EQ(answers.seen.size(), c.press == "Abbrechen" ? 2u : 3u);
        // The set whose kept copy exists is not asked about.
        ExpectBox(answers.seen[1],
                  QString::fromUtf8("In 1 Gruppe bliebe keine geprüfte Kopie ihres Inhalts übrig.\n\n"
                                    "Ja: auch dort alle markierten Dateien löschen.\n"
                                    "Nein: in jeder dieser Gruppen die erste markierte Datei behalten.\n"
                                    "Abbrechen: nichts löschen."),
                  QMessageBox::Warning, {"Abbrechen", "Ja", "Nein"});
        for (const char* path : checked) {
            const bool left = std::ranges::find(c.left, std::string_view(path)) != c.left.end();
            EXPECT_EQ(Exists(tree.Path(path)), left) << path;
            EXPECT_EQ(NodeAt(tree.Path(path)) != nullptr, left) << path;
        }
        if (c.press == "Nein") {
            EXPECT_EQ(NodeAt(tree.Path("a/one.txt"))->CheckState, csUncheckedNormal);
        }
        EXPECT_TRUE(Exists(tree.Path("a/pic.bin")));
    }
}

TEST_F(FileCommandsTest, ReplacingTheCheckedFilesByHardLinksKeepsTheirRows)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x'))});
    ScanThroughDialog(tree.Root());
    for (const char* path : {"b/one.txt", "c/one.txt", "a/pic.bin", "b/pic.bin"})
        NodeAt(tree.Path(path))->CheckState = csCheckedNormal;
    const auto inode = [&](const char* path) { return FactsOf(tree.Path(path)).identity.inode; };
    const std::uint64_t pic = inode("a/pic.bin");

    BoxAnswers answers;
    Main().MHardLink->trigger();
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_EQ(
        answers.seen[0].text,
        QString::fromUtf8("Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch harte "
                          "Verknüpfungen auf eine verbleibende Kopie ihrer Gruppe.\nSollen alle markierten "
                          "Dateien ersetzt werden?\n4 Dateien (") +
            QString::fromStdString(FormatSize(10012)) + ") werden durch harte Verknüpfungen ersetzt.");
    EXPECT_EQ(answers.seen[0].caption, "Ersetzen");
    // Every entry of the pictures' set was checked: no copy to link them to.
    EXPECT_EQ(
        answers.seen[1].text,
        QString::fromStdString("Folgende Dateien konnten nicht durch harte Verknüpfungen ersetzt werden:     "
                               "\n\n" +
                               tree.Path("a/pic.bin") + "\n" + tree.Path("b/pic.bin") + "\n"));
    EXPECT_EQ(answers.seen[1].icon, QMessageBox::Critical);
    EXPECT_EQ(inode("b/one.txt"), inode("a/one.txt"));
    EXPECT_EQ(inode("c/one.txt"), inode("a/one.txt"));
    EXPECT_EQ(inode("a/pic.bin"), pic);
    EXPECT_EQ(NodeAt(tree.Path("b/one.txt"))->identity.inode, inode("a/one.txt"));
    EXPECT_EQ(Main().ListModel->EntryCount(Main().ListModel->IndexOf(NodeAt(tree.Path("a/one.txt"))->Parent())),
              3);
    EXPECT_EQ(Main().StatusbarText(0), "5  Duplikate");

    // The linked entries are skipped; the pictures have a copy to link to now.
    NodeAt(tree.Path("a/pic.bin"))->CheckState = csUncheckedNormal;
    Main().PHardLink->trigger();
    EXPECT_EQ(answers.seen.size(), 3u);  // the question only
    EXPECT_EQ(inode("b/pic.bin"), pic);
    EXPECT_EQ(inode("b/one.txt"), inode("a/one.txt"));
}

// "Ordner schützen" on an entry protects its folder and everything below: the entries lose
// their ticks, are drawn in their own colour, take no tick by hand or by command, and no
// deleting, trashing or linking command touches them; they are the kept copy of their set.
TEST_F(FileCommandsTest, AProtectedFolderKeepsItsFilesFromEveryCommand)
{
    TempTree tree({File("keep/one.txt", "hello\n"), File("keep/sub/one.txt", "hello\n"),
                   File("keepers/one.txt", "hello\n"), File("other/one.txt", "hello\n"),
                   File("keep/pic.bin", std::string(5000, 'x')),
                   File("other/pic.bin", std::string(5000, 'x'))});
    ScanThroughDialog(tree.Root());
    ResultModel& model = *Main().ListModel;
    const std::vector<std::string> kept{"keep/one.txt", "keep/sub/one.txt", "keep/pic.bin"};
    const QModelIndex keptText = IndexAt(tree.Path("keep/one.txt"));
    ASSERT_TRUE(model.setData(keptText, Qt::Checked, Qt::CheckStateRole));
    Pick(keptText);
    EXPECT_EQ(Main().PProtectFolder->text(), "Ordner „keep“ &schützen");
    EXPECT_TRUE(Main().MDelete->isEnabled());

    Main().PProtectFolder->trigger();
    QTest::qWait(1);
    EXPECT_EQ(Main().ProtectedDirs.Folders(), std::vector<std::string>{tree.Path("keep/")});
    EXPECT_EQ(Main().PProtectFolder->text(), "&Schutz aufheben");
    EXPECT_FALSE(Main().MDelete->isEnabled());
    EXPECT_FALSE(Main().PDelete->isEnabled());
    const QColor protectedColor = windows.OptionsForm->SProtectedFolder->color();
    for (const std::string& path : kept) {
        SCOPED_TRACE(path);
        const QModelIndex index = IndexAt(tree.Path(path));
        EXPECT_EQ(index.data(Qt::CheckStateRole), Qt::Unchecked);  // the tick went
        EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), protectedColor);
        EXPECT_FALSE(model.flags(index) & Qt::ItemIsUserCheckable);
        EXPECT_FALSE(model.setData(index, Qt::Checked, Qt::CheckStateRole));
    }
    EXPECT_NE(IndexAt(tree.Path("keepers/one.txt")).data(Qt::ForegroundRole).value<QColor>(), protectedColor);

    // No marking command ticks them.
    for (QAction* command :
         {Main().PSelectAllButNotFirst, Main().PSelectAllButNewest, Main().PSelectAllButOldest,
          Main().PSelectAllButShortestPath, Main().PInvertSelection}) {
        SCOPED_TRACE(command->objectName().toStdString());
        Main().PUnSelectAll->trigger();
        command->trigger();
        for (const std::string& path : kept)
            EXPECT_EQ(NodeAt(tree.Path(path))->CheckState, csUncheckedNormal) << path;
    }
    Main().PUnSelectAll->trigger();
    Pick(Main().ListModel->HeaderOf(keptText));
    Main().PUnSelectGroup->trigger();  // "Gruppe setzen"
    EXPECT_EQ(NodeAt(tree.Path("keep/one.txt"))->CheckState, csUncheckedNormal);
    EXPECT_EQ(NodeAt(tree.Path("other/one.txt"))->CheckState, csCheckedNormal);

    // A single deletion, to the trash or for good, is refused with a message.
    for (const bool trash : {false, true}) {
        windows.OptionsForm->UseTrash->setChecked(trash);
        BoxAnswers answers;
        Pick(keptText);
        Main().FileDeleteClick();
        ASSERT_EQ(answers.seen.size(), 1u);
        ExpectBox(answers.seen[0],
                  QString::fromUtf8(trash
                                        ? "Die Datei \"one.txt\" liegt in einem geschützten Ordner und wird "
                                          "nicht in den Papierkorb verschoben."
                                        : "Die Datei \"one.txt\" liegt in einem geschützten Ordner und wird "
                                          "nicht gelöscht."),
                  QMessageBox::Critical, {"OK"});
    }
    windows.OptionsForm->UseTrash->setChecked(false);

    // Ticks set behind the window's back are refused by the linking and the mass deletion too.
    Main().PUnSelectAll->trigger();
    for (const std::string& path : kept)
        NodeAt(tree.Path(path))->CheckState = csCheckedNormal;
    {
        BoxAnswers answers;
        Main().MHardLink->trigger();
        ASSERT_EQ(answers.seen.size(), 2u);
        for (const std::string& path : kept)
            EXPECT_TRUE(answers.seen[1].text.contains(QString::fromStdString(tree.Path(path)))) << path;
        EXPECT_EQ(FactsOf(tree.Path("keep/one.txt")).links, 1u);
    }
    for (const char* path : {"keepers/one.txt", "other/one.txt", "other/pic.bin"})
        NodeAt(tree.Path(path))->CheckState = csCheckedNormal;
    {
        // Every unprotected entry ticked: the protected ones are the kept copies, so there is
        // no question about a last copy, only the failures.
        BoxAnswers answers;
        Main().TDeleteButton->trigger();
        ASSERT_EQ(answers.seen.size(), 3u);
        EXPECT_TRUE(answers.seen[1].text.startsWith("Folgende Dateien konnten nicht gelöscht werden"));
        EXPECT_TRUE(answers.seen[2].text.startsWith("2 Ordner sind jetzt leer"));
    }
    for (const std::string& path : kept)
        EXPECT_TRUE(Exists(tree.Path(path))) << path;
    for (const char* path : {"keepers/one.txt", "other/one.txt", "other/pic.bin"})
        EXPECT_FALSE(Exists(tree.Path(path))) << path;

    // "Schutz aufheben" below the folder frees it.
    Pick(IndexAt(tree.Path("keep/sub/one.txt")));
    EXPECT_EQ(Main().PProtectFolder->text(), "&Schutz aufheben");
    Main().PProtectFolder->trigger();
    EXPECT_TRUE(Main().ProtectedDirs.Folders().empty());
    EXPECT_TRUE(model.flags(keptText) & Qt::ItemIsUserCheckable);
}

TEST_F(FileCommandsTest, WithTheTrashOptionBothDeletionsMoveFilesToTheTrash)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x')),
                   Folder("trash")});
    ScanThroughDialog(tree.Root());
    windows.OptionsForm->UseTrash->setChecked(true);
    const std::string trash = tree.Path("trash/");
    platform.trashFolder = trash;

    Pick(IndexAt(tree.Path("c/one.txt")));
    BoxAnswers answers;
    Main().MDelete->trigger();
    ASSERT_EQ(answers.seen.size(), 2u);  // and whether c, now empty, goes
    ExpectBox(answers.seen[0], "Soll die Datei \"one.txt\" wirklich in den Papierkorb verschoben werden?",
              QMessageBox::Warning, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("c/one.txt")));
    EXPECT_TRUE(Exists(trash + "one.txt"));
    EXPECT_EQ(NodeAt(tree.Path("c/one.txt")), nullptr);

    // Where no trash can be had, a file stays and is listed; it is never deleted instead.
    NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
    NodeAt(tree.Path("b/pic.bin"))->CheckState = csCheckedNormal;
    platform.trashFolder.reset();
    Main().TDeleteButton->trigger();
    ASSERT_EQ(answers.seen.size(), 4u);
    ExpectBox(answers.seen[2],
              QString::fromUtf8("Diese Funktion verschiebt alle mit einem Häkchen versehenen Dateien in den "
                                "Papierkorb.   \nSollen alle markierten Dateien in den Papierkorb verschoben "
                                "werden?\n2 Dateien (") +
                  QString::fromStdString(FormatSize(5006)) + ") werden in den Papierkorb verschoben.",
              QMessageBox::Warning, {"Ja", "Nein"});
    ExpectBox(answers.seen[3],
              Failures("in den Papierkorb verschoben", {tree.Path("b/pic.bin"), tree.Path("b/one.txt")}),
              QMessageBox::Critical, {"OK"});
    EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
    EXPECT_TRUE(Exists(tree.Path("b/pic.bin")));

    platform.trashFolder = trash;
    Main().TDeleteButton->trigger();
    EXPECT_EQ(answers.seen.size(), 6u);
    EXPECT_FALSE(Exists(tree.Path("b/pic.bin")));
    EXPECT_TRUE(Exists(trash + "pic.bin"));
    EXPECT_EQ(NodeAt(tree.Path("b/pic.bin")), nullptr);
}

// Moving a file aside can take its copy with it (another view of the same data): the kept
// copy is looked at again then, and the file goes back where it was.
TEST_F(FileCommandsTest, AKeptCopyThatGoesWithTheMoveKeepsTheFileAndItsRow)
{
    struct Case {
        const char* what;
        bool trash;
        bool ticked;  // the mass deletion, else the focused file's
    };
    for (const Case& c :
         {Case{"the focused file, deleted", false, false}, Case{"the ticked files, deleted", false, true},
          Case{"the ticked files, to the trash", true, true}}) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), Folder("trash")});
        ScanThroughDialog(tree.Root());
        windows.OptionsForm->UseTrash->setChecked(c.trash);
        platform.trashFolder = tree.Path("trash/");
        platform.beforeConfirm = [&] { std::filesystem::remove(tree.Path("b/one.txt")); };
        BoxAnswers answers;
        if (c.ticked) {
            NodeAt(tree.Path("a/one.txt"))->CheckState = csCheckedNormal;
            Main().TDeleteButton->trigger();
            ASSERT_EQ(answers.seen.size(), 2u);
            ExpectBox(
                answers.seen[1],
                Failures(c.trash ? "in den Papierkorb verschoben" : "gelöscht", {tree.Path("a/one.txt")}),
                QMessageBox::Critical, {"OK"});
        } else {
            Pick(IndexAt(tree.Path("a/one.txt")));
            Main().FileDeleteClick();
            ASSERT_EQ(answers.seen.size(), 2u);
            ExpectBox(answers.seen[1], "Die Datei \"one.txt\" konnte nicht gelöscht werden.",
                      QMessageBox::Critical, {"OK"});
        }
        platform.beforeConfirm = nullptr;
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_NE(NodeAt(tree.Path("a/one.txt")), nullptr);
        EXPECT_EQ(Main().ListModel->EntryCount(Row(0)), 2);
        EXPECT_EQ(Main().StatusbarText(0), "2  Duplikate");
    }
    windows.OptionsForm->UseTrash->setChecked(false);
}

// A result file only claims which files are copies of one another, and anyone can write one
// that pairs a file with an unrelated one of its size. Before a file of an opened result goes
// or becomes a link, its bytes are compared with the copy that stays.
TEST_F(FileCommandsTest, AResultFileThatPairsUnrelatedFilesDeletesAndLinksNothingOfThem)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/two.txt", "world\n"),
                   File("d/two.txt", "world\n"), File("e/three.txt", "three\n"),
                   File("f/three.txt", "three\n"), File("g/four.txt", "four!\n"),
                   File("h/four.txt", "four!\n"), File("i/five.txt", "five!\n"),
                   File("j/five.txt", "five!\n"), Folder("trash")});
    TempTree elsewhere;
    ScanThroughDialog(tree.Root());
    // b and c change places: a with c, d with b, each a pair of unrelated files of six bytes.
    Main().DetachResult();
    TreeNode* b = NodeAt(tree.Path("b/one.txt"));
    TreeNode* c = NodeAt(tree.Path("c/two.txt"));
    TreeNode* ones = b->Parent();
    test::MoveLeaf(Main().Tree, b, c->Parent());
    test::MoveLeaf(Main().Tree, c, ones);
    Main().AttachResult();
    const std::string handMade = elsewhere.Path("hand-made.json");
    Main().SaveResult(handMade);
    Main().OpenResult(handMade);
    const auto inode = [&](const char* path) { return FactsOf(tree.Path(path)).identity.inode; };
    const std::uint64_t one = inode("a/one.txt");
    const std::string differs = tree.Path("a/one.txt") + " (Inhalt weicht von der Kopie ab)";

    {
        SCOPED_TRACE("linking");
        NodeAt(tree.Path("a/one.txt"))->CheckState = csCheckedNormal;
        NodeAt(tree.Path("f/three.txt"))->CheckState = csCheckedNormal;
        BoxAnswers answers;
        Main().MHardLink->trigger();
        ASSERT_EQ(answers.seen.size(), 2u);
        EXPECT_EQ(answers.seen[1].text, Failures("durch harte Verknüpfungen ersetzt", {differs}));
        EXPECT_EQ(inode("a/one.txt"), one);
        EXPECT_EQ(inode("f/three.txt"), inode("e/three.txt"));  // a true pair of the file
        NodeAt(tree.Path("f/three.txt"))->CheckState = csUncheckedNormal;
    }
    for (const bool trash : {false, true}) {
        SCOPED_TRACE(trash ? "to the trash" : "deleting");
        windows.OptionsForm->UseTrash->setChecked(trash);
        platform.trashFolder = tree.Path("trash/");
        const std::string truePair = trash ? "j/five.txt" : "h/four.txt";
        NodeAt(tree.Path(truePair))->CheckState = csCheckedNormal;
        BoxAnswers answers;
        Main().TDeleteButton->trigger();
        ASSERT_EQ(answers.seen.size(), 3u);  // and whether the true pair's emptied folder goes
        EXPECT_EQ(answers.seen[1].text,
                  Failures(trash ? "in den Papierkorb verschoben" : "gelöscht", {differs}));
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_EQ(inode("a/one.txt"), one);
        EXPECT_FALSE(Exists(tree.Path(truePair)));  // a true pair of the file goes
    }
    windows.OptionsForm->UseTrash->setChecked(false);
    {
        SCOPED_TRACE("the focused file");
        Pick(IndexAt(tree.Path("a/one.txt")));
        BoxAnswers answers;
        Main().FileDeleteClick();
        ASSERT_EQ(answers.seen.size(), 2u);
        ExpectBox(answers.seen[1], "Die Datei \"one.txt\" konnte nicht gelöscht werden.",
                  QMessageBox::Critical, {"OK"});
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
    }
    // Each file the result named went to the platform only by a path through no link.
    ASSERT_FALSE(platform.handed.empty());
    for (const platform::RecordedFile& file : platform.handed)
        EXPECT_TRUE(file.withoutLinks) << file.path;

    // A scan's result is its own finding: nothing of it is taken on trust from a file.
    platform.handed.clear();
    ScanThroughDialog(tree.Root());
    NodeAt(tree.Path("d/two.txt"))->CheckState = csCheckedNormal;
    BoxAnswers answers;
    Main().TDeleteButton->trigger();
    EXPECT_EQ(answers.seen.size(), 2u);  // and whether d, now empty, goes
    EXPECT_FALSE(Exists(tree.Path("d/two.txt")));
    ASSERT_EQ(platform.handed.size(), 1u);
    EXPECT_FALSE(platform.handed[0].withoutLinks);
}

// Where the system refuses a link for a reason the user can act on, the list says which.
TEST_F(FileCommandsTest, AFailedLinkSaysWhyWhereItCanTell)
{
    struct Case {
        platform::ChangeOutcome answer;
        const char* reason;
    };
    for (const Case& c :
         {Case{platform::ChangeOutcome::OwnerDiffers, " (Besitzer oder Rechte weichen von der Kopie ab)"},
          Case{platform::ChangeOutcome::OtherDevice, ""}}) {
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
        platform.answer = c.answer;
        BoxAnswers answers;
        Main().MHardLink->trigger();
        platform.answer.reset();
        ASSERT_EQ(answers.seen.size(), 2u);
        EXPECT_EQ(answers.seen[1].text,
                  Failures("durch harte Verknüpfungen ersetzt", {tree.Path("b/one.txt") + c.reason}));
    }
}

}  // namespace
}  // namespace zwirnel::test
