// The commands on listed files, on a folder scanned for real: deleting one file or every
// checked one, with the list following at once; opening, properties and the folder, handed
// to the desktop as the bytes the walk found.
#include "program_harness.h"

#include "common/shell/answer_modal.h"
#include "common/shell/fake_desktop.h"
#include "common/text_forms.h"
#include "support/temp_tree.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_model.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Puts a new file with the same name and content in the place of `path`. It is made before
// the old one goes, so it cannot get the old inode back.
void Replace(TempTree& tree, const std::string& relative)
{
    const std::string path = tree.Path(relative);
    std::string content(static_cast<std::size_t>(std::filesystem::file_size(path)), 'x');
    tree.Add(File(relative + ".new", content));
    std::filesystem::rename(path + ".new", path);
}

// Answers every message box with its button named `press`, or its only button, and keeps
// what each box showed.
class BoxAnswers {
public:
    explicit BoxAnswers(QString press = "Ja")
        : answerer_([this, press](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              ASSERT_NE(box, nullptr);
              seen.push_back(Read(*box));
              for (QAbstractButton* button : box->buttons()) {
                  if (button->text() == press || box->buttons().size() == 1)
                      return button->click();
              }
          })
    {
    }

    std::vector<SeenMessageBox> seen;

private:
    ModalAnswerer answerer_;
};

void ExpectBox(const SeenMessageBox& seen, const QString& text, QMessageBox::Icon icon,
               const QStringList& buttons)
{
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.caption, "Löschen");
    EXPECT_EQ(seen.icon, icon);
    EXPECT_EQ(seen.buttons, buttons);
}

const QString kMassQuestion =
    QString::fromUtf8("Diese Funktion löscht alle mit einem Häkchen versehenden Dateien.   \n"
                      "Sollen alle markierten Dateien gelöscht werden?");

class FileCommandsTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }
    QTreeView& List() { return *windows.MainForm->ListView; }

    // The node of the listed file at `path`, or nullptr.
    TreeNode* NodeAt(const std::string& path)
    {
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->data.Dir + node->data.Name == path)
                return node;
        }
        return nullptr;
    }
    QModelIndex IndexAt(const std::string& path) { return Main().ListModel->IndexOf(NodeAt(path)); }

    // Focuses and selects the row, as a click does, and lets the idle handler run.
    void Pick(const QModelIndex& index)
    {
        List().setCurrentIndex(index);
        QTest::qWait(1);
    }

    // Adds the access-denied list with one entry for the existing file at `path`, as a scan
    // does when the file could not be opened and so not looked at: no modification time.
    void AddDeniedEntry(const std::string& path)
    {
        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        Main().DetachResult();
        TreeNode* header = Main().Tree.InsertFirst();
        header->Dummy = nkDeniedGroup;
        header->data.Name = "Zugriff verweigert.";
        header->data.Size = -1;
        header->Expanded = true;
        TreeNode* entry = Main().Tree.AddChild(header);
        entry->Dummy = nkDenied;
        const auto slash = path.rfind('/');
        entry->data = {path.substr(slash + 1), path.substr(0, slash + 1), {}, info.st_size};
        entry->identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                           0};
        Main().AttachResult();
        QTest::qWait(1);
    }
};

TEST_F(FileCommandsTest, DeletingTheFocusedFileRemovesItsRowAndAnEmptiedSet)
{
    // Names that are not UTF-8: the deletion must use the bytes, the question shows them decoded.
    TempTree tree({File("a/one\xff.txt", "hello\n"), File("b/one\xff.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x'))});
    ScanThroughDialog(tree.Root());
    ResultModel& model = *Main().ListModel;
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Main().StatusbarText(0), "4  Duplikate");

    BoxAnswers answers;
    const TreeNode* texts = NodeAt(tree.Path("a/one\xff.txt"))->parent;
    Pick(IndexAt(tree.Path("a/one\xff.txt")));
    Main().MDelete->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    ExpectBox(answers.seen[0],
              QString::fromUtf8("Soll die Datei \"one\uFFFD.txt\" wirklich gelöscht werden?"),
              QMessageBox::Warning, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("a/one\xff.txt")));
    EXPECT_TRUE(Exists(tree.Path("b/one\xff.txt")));
    EXPECT_EQ(NodeAt(tree.Path("a/one\xff.txt")), nullptr);
    ASSERT_EQ(model.rowCount(model.IndexOf(texts)), 1);
    EXPECT_EQ(Text(model.IndexOf(texts), 0), "Dateien: 1");
    EXPECT_EQ(Main().StatusbarText(0), "3  Duplikate");
    EXPECT_EQ(Main().StatusbarText(1).toStdString(), "9" + std::string(1, UserDecimalSeparator()) + "77 KB");

    // The last entry of a set takes its header along; the other set stays expanded, which
    // it would not after a reset of the list.
    Pick(IndexAt(tree.Path("b/one\xff.txt")));
    Main().PDelete->trigger();
    EXPECT_EQ(answers.seen.size(), 2u);
    EXPECT_FALSE(Exists(tree.Path("b/one\xff.txt")));
    ASSERT_EQ(model.rowCount(), 1);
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
         [](TempTree& tree) {
             const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, tree.Path("a/one.txt").c_str(), times, 0), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        c.change(tree);
        BoxAnswers answers(c.press);
        Pick(IndexAt(tree.Path("a/one.txt")));
        Main().FileDeleteClick();

        ASSERT_EQ(answers.seen.size(), c.failureShown ? 2u : 1u);
        if (c.failureShown) {
            ExpectBox(answers.seen[1], "Die Datei \"one.txt\" konnte nicht gelöscht werden.",
                      QMessageBox::Critical, {"OK"});
        }
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_NE(NodeAt(tree.Path("a/one.txt")), nullptr);
        EXPECT_EQ(Main().ListModel->rowCount(Row(0)), 2);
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
    const int topRows = Main().ListModel->rowCount();
    for (const char* checked :
         {"locked.txt", "a/one.txt", "b/one.txt", "c/one.txt", "b/pic.bin", "d/all.dat", "e/all.dat"})
        NodeAt(tree.Path(checked))->CheckState = csCheckedNormal;
    std::filesystem::remove(tree.Path("a/one.txt"));  // vanished: a failure, not skipped
    Replace(tree, "b/one.txt");

    BoxAnswers answers;
    Main().TDeleteButton->trigger();
    ASSERT_EQ(answers.seen.size(), 2u);
    ExpectBox(answers.seen[0], kMassQuestion, QMessageBox::Warning, {"Ja", "Nein"});
    const QString failed =
        QString::fromStdString(tree.Path("a/one.txt") + "\n" + tree.Path("b/one.txt") + "\n");
    ExpectBox(answers.seen[1], "Folgende Dateien konnten nicht gelöscht werden:     \n\n" + failed,
              QMessageBox::Critical, {"OK"});

    EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
    EXPECT_FALSE(Exists(tree.Path("c/one.txt")));
    EXPECT_TRUE(Exists(tree.Path("locked.txt")));
    EXPECT_TRUE(Exists(tree.Path("a/pic.bin")));
    EXPECT_FALSE(Exists(tree.Path("b/pic.bin")));
    EXPECT_EQ(NodeAt(tree.Path("c/one.txt")), nullptr);
    EXPECT_NE(NodeAt(tree.Path("a/one.txt")), nullptr);
    ResultModel& model = *Main().ListModel;
    EXPECT_EQ(Text(model.IndexOf(NodeAt(tree.Path("a/one.txt"))->parent), 0), "Dateien: 2");
    EXPECT_EQ(Text(model.IndexOf(NodeAt(tree.Path("a/pic.bin"))->parent), 0), "Dateien: 1");
    EXPECT_EQ(Main().StatusbarText(0), "3  Duplikate");
    EXPECT_TRUE(List().updatesEnabled());
    // The set whose every entry went is gone; the others stay open as they were.
    EXPECT_EQ(model.rowCount(), topRows - 1);
    EXPECT_TRUE(List().isExpanded(model.IndexOf(NodeAt(tree.Path("a/pic.bin"))->parent)));
    EXPECT_TRUE(List().isExpanded(model.IndexOf(NodeAt(tree.Path("a/one.txt"))->parent)));
}

TEST_F(FileCommandsTest, DeletingTheCheckedFilesAsksFirstAndDeletesNothingUnchecked)
{
    struct Case {
        const char* what;
        QString press;
        bool check;
    };
    for (const Case& c : {Case{"nothing checked", "Ja", false}, Case{"answered No", "Nein", true}}) {
        SCOPED_TRACE(c.what);
        TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
        ScanThroughDialog(tree.Root());
        NodeAt(tree.Path("a/one.txt"))->CheckState = c.check ? csCheckedNormal : csUncheckedNormal;
        BoxAnswers answers(c.press);
        Main().DeleteSelectedClick();
        ASSERT_EQ(answers.seen.size(), 1u);
        EXPECT_EQ(answers.seen[0].text, kMassQuestion);
        EXPECT_TRUE(Exists(tree.Path("a/one.txt")));
        EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
        EXPECT_EQ(Main().ListModel->rowCount(Row(0)), 2);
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
    EXPECT_EQ(Main().ListModel->rowCount(Row(0)), 0);
}

TEST_F(FileCommandsTest, FileCommandsHandTheRecordedBytesToTheDesktop)
{
    TempTree tree({File("d\xfe/a\xff.txt", "same"), File("e/b.txt", "same")});
    ScanThroughDialog(tree.Root());
    FakeDesktop desktop;
    desktop.knowsDefaults = false;  // every file has an application
    desktop.services.insert("org.freedesktop.FileManager1");
    const QByteArray root = QByteArray::fromStdString(tree.Root()).toPercentEncoding("/");
    Pick(IndexAt(tree.Path("d\xfe/a\xff.txt")));

    Main().TOpenButton->trigger();
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0].toEncoded(), "file://" + root + "d%FE/a%FF.txt");

    Main().POpenFolder->trigger();
    ASSERT_EQ(desktop.openedUrls.size(), 2u);
    EXPECT_EQ(desktop.openedUrls[1].toEncoded(), "file://" + root + "d%FE/");

    Main().TPropertyButton->trigger();
    ASSERT_EQ(desktop.calls.size(), 1u);
    EXPECT_EQ(desktop.calls[0].method, "ShowItemProperties");
    EXPECT_EQ(desktop.calls[0].arguments.value(0).toStringList(),
              QStringList{QString::fromLatin1("file://" + root + "d%FE/a%FF.txt")});
}

TEST_F(FileCommandsTest, VanishedFileOrFolder)
{
    TempTree tree({File("d/a.txt", "same"), File("e/b.txt", "same")});
    ScanThroughDialog(tree.Root());
    FakeDesktop desktop;
    Pick(IndexAt(tree.Path("d/a.txt")));
    std::filesystem::remove_all(tree.Path("d"));

    BoxAnswers answers;
    Main().FilePropertyClick();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].text, "Die Datei \"a.txt\" konnte nicht gefunden werden.");
    EXPECT_EQ(answers.seen[0].caption, "Eigenschaften");
    EXPECT_EQ(answers.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(answers.seen[0].buttons, QStringList{"OK"});

    Main().OpenFolderClick();
    Main().FileDeleteClick();
    EXPECT_EQ(answers.seen.size(), 1u);  // neither says anything
    EXPECT_TRUE(desktop.openedUrls.empty());
    EXPECT_TRUE(desktop.calls.empty());
}

TEST_F(FileCommandsTest, DoubleClickAndEnterOpenOnlyDuplicateEntries)
{
    TempTree tree({File("a.txt", "same"), File("b.txt", "same"), File("c.txt", "locked")});
    ScanThroughDialog(tree.Root());
    AddDeniedEntry(tree.Path("c.txt"));
    FakeDesktop desktop;
    desktop.knowsDefaults = false;
    const QModelIndex denied = Row(0);
    const QModelIndex set = Row(1);
    struct Case {
        const char* what;
        QModelIndex index;
        bool opens;
    };
    for (const Case& c : {Case{"duplicate entry", Row(0, set), true}, Case{"set header", set, false},
                          Case{"access-denied entry", Row(0, denied), false}}) {
        SCOPED_TRACE(c.what);
        desktop.openedUrls.clear();
        // Through the window, which makes the press, release, press and double click of a
        // real one; the view's double click alone does not count without the second press.
        const QPoint at = List().viewport()->mapTo(&Main(), List().visualRect(c.index).center());
        QTest::mouseDClick(Main().windowHandle(), Qt::LeftButton, {}, at);
        Pick(c.index);
        QTest::keyClick(&List(), Qt::Key_Return);
        EXPECT_EQ(desktop.openedUrls.size(), c.opens ? 2u : 0u);
    }
}

}  // namespace
}  // namespace zwirnel::test
