// The file commands that reach the Linux desktop, on a folder scanned for real: opening,
// properties and the folder, handed over as the bytes the walk found, and the freedesktop.org
// trash.
#include "file_commands_harness.h"

#include "common/shell/fake_desktop.h"
#include "common/text_forms.h"
#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"

#include <QAction>
#include <QCheckBox>

#include <filesystem>
#include <string>

namespace zwirnel::test {
namespace {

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

TEST_F(FileCommandsTest, WithTheTrashOptionBothDeletionsMoveFilesToTheTrash)
{
    TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x'))});
    ScanThroughDialog(tree.Root());
    windows.OptionsForm->UseTrash->setChecked(true);
    const std::string trash = qgetenv("XDG_DATA_HOME").toStdString() + "/Trash/files/";

    Pick(IndexAt(tree.Path("c/one.txt")));
    BoxAnswers answers;
    Main().MDelete->trigger();
    ASSERT_EQ(answers.seen.size(), 1u);
    ExpectBox(answers.seen[0], "Soll die Datei \"one.txt\" wirklich in den Papierkorb verschoben werden?",
              QMessageBox::Warning, {"Ja", "Nein"});
    EXPECT_FALSE(Exists(tree.Path("c/one.txt")));
    EXPECT_TRUE(Exists(trash + "one.txt"));
    EXPECT_EQ(NodeAt(tree.Path("c/one.txt")), nullptr);

    // Where no trash can be had, a file stays and is listed; it is never deleted instead.
    NodeAt(tree.Path("b/one.txt"))->CheckState = csCheckedNormal;
    NodeAt(tree.Path("b/pic.bin"))->CheckState = csCheckedNormal;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    tree.Add(File("not-a-folder", ""));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(tree.Path("not-a-folder/share")));
    Main().TDeleteButton->trigger();
    qputenv("XDG_DATA_HOME", home);
    ASSERT_EQ(answers.seen.size(), 3u);
    ExpectBox(answers.seen[1],
              QString::fromUtf8("Diese Funktion verschiebt alle mit einem Häkchen versehenen Dateien in den "
                                "Papierkorb.   \nSollen alle markierten Dateien in den Papierkorb verschoben "
                                "werden?\n2 Dateien (") +
                  QString::fromStdString(FormatSize(5006)) + ") werden in den Papierkorb verschoben.",
              QMessageBox::Warning, {"Ja", "Nein"});
    ExpectBox(answers.seen[2],
              QString::fromStdString(
                  "Folgende Dateien konnten nicht in den Papierkorb verschoben werden:     \n\n" +
                  tree.Path("b/pic.bin") + "\n" + tree.Path("b/one.txt") + "\n"),
              QMessageBox::Critical, {"OK"});
    EXPECT_TRUE(Exists(tree.Path("b/one.txt")));
    EXPECT_TRUE(Exists(tree.Path("b/pic.bin")));

    Main().TDeleteButton->trigger();
    EXPECT_EQ(answers.seen.size(), 4u);
    EXPECT_FALSE(Exists(tree.Path("b/pic.bin")));
    EXPECT_TRUE(Exists(trash + "pic.bin"));
    EXPECT_EQ(NodeAt(tree.Path("b/pic.bin")), nullptr);
}

}  // namespace
}  // namespace zwirnel::test
