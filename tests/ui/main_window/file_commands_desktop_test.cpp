// The file commands that reach the Linux desktop, on a folder scanned for real: opening,
// properties and the folder, handed over as the bytes the walk found.
#include "file_commands_harness.h"

#include "common/shell/fake_desktop.h"
#include "support/temp_tree.h"

#include <QAction>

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

}  // namespace
}  // namespace zwirnel::test
