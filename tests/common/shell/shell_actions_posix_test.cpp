/*
 * The shell helpers are run here against a FakeDesktop, which notes the addresses it is asked to
 * open and the D-Bus calls made to it, and answers as its flags say. The helpers take no desktop
 * argument, so each test creates the fake and sets its flags before it calls one, then compares
 * the return value with what was recorded. The files are real ones in a TempTree, because the
 * answers depend on what stands at the path. Where a helper has several ways to reach its goal,
 * the number and order of the recorded calls show which way it took.
 */
#include "common/shell/shell_actions.h"

#include "answer_modal.h"
#include "common/shell/local_file_url.h"
#include "common/shell/properties_window.h"
#include "common/text_forms.h"
#include "fake_desktop.h"
#include "support/temp_tree.h"

#include <QApplication>
#include <QDBusUnixFileDescriptor>
#include <QLabel>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zwirnel {
namespace {

using test::FakeDesktop;
using test::File;
using test::Folder;
using test::ModalAnswerer;
using test::TempTree;

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kFileManager = QStringLiteral("org.freedesktop.FileManager1");

// Expected addresses come from the helper under test as well; its exact encoding is pinned by the
// literal text in the test below.
QUrl Url(const std::string& path)
{
    return LocalFileUrl(path);
}

TEST(LocalFileUrlTest, KeepsTheBytesOfTheName)
{
    // The byte FF is not valid UTF-8 and has to survive as %FF. Unescaped, the # would begin a
    // fragment and the ? a query, and the name would be cut short.
    EXPECT_EQ(LocalFileUrl("/tmp/a\xFF b#?.txt").toEncoded(), QByteArray("file:///tmp/a%FF%20b%23%3F.txt"));
    EXPECT_TRUE(LocalFileUrl("relative").isLocalFile());
    // A relative path is made absolute on the way, since a file address has no notion of a current
    // folder.
    EXPECT_TRUE(LocalFileUrl("relative").toLocalFile().startsWith(QLatin1Char('/')));
}

TEST(ShellOpenTest, OpensFoldersFilesAndAddresses)
{
    TempTree tree({File("notes.txt", "x"), Folder("folder")});
    FakeDesktop desktop;
    // Without this default notes.txt would come back as kShellNoAssociation, as the next test
    // shows for an unknown type.
    desktop.defaults[QStringLiteral("text/plain")] = QStringLiteral("editor.desktop");

    EXPECT_EQ(ShellOpen(tree.Path("folder"), "--ignored"), kShellOpened);
    EXPECT_EQ(ShellOpen(tree.Path("notes.txt"), ""), kShellOpened);
    EXPECT_EQ(ShellOpen("https://example.org/zwirnel", ""), kShellOpened);
    // The missing file is answered without asking the desktop, so four calls leave only three
    // addresses below.
    EXPECT_EQ(ShellOpen(tree.Path("missing.txt"), ""), kShellFileNotFound);
    const std::vector<QUrl> expected{Url(tree.Path("folder")), Url(tree.Path("notes.txt")),
                                     QUrl(QStringLiteral("https://example.org/zwirnel"))};
    EXPECT_EQ(desktop.openedUrls, expected);
    EXPECT_TRUE(desktop.calls.empty());

    // A desktop that refuses is reported as a missing association, even for a folder.
    desktop.openSucceeds = false;
    EXPECT_EQ(ShellOpen(tree.Path("folder"), ""), kShellNoAssociation);
}

TEST(ShellOpenTest, FileWithoutAnyApplicationForItsTypeIsNotOpened)
{
    TempTree tree({File("data.zwirnel-unknown", "\x01\x02\x03")});
    FakeDesktop desktop;  // knows no default for any type
    EXPECT_EQ(ShellOpen(tree.Path("data.zwirnel-unknown"), ""), kShellNoAssociation);
    // The lack of a default is noticed before the desktop is asked to open anything.
    EXPECT_TRUE(desktop.openedUrls.empty());

    // A desktop that cannot tell is asked to open it all the same.
    desktop.knowsDefaults = false;
    EXPECT_EQ(ShellOpen(tree.Path("data.zwirnel-unknown"), ""), kShellOpened);
}

TEST(OpenFileTest, FileWithoutApplicationGoesToThePortalChooserWithoutMessage)
{
    TempTree tree({File("data.zwirnel-unknown", "x")});
    FakeDesktop desktop;
    // Both services are on offer, so the single call further down shows that the portal comes
    // first and that its success ends the search.
    desktop.services = {kPortal, kFileManager};
    // Would close a message box if one came up, so that the test fails on the count instead of
    // waiting for a user.
    ModalAnswerer answerer([](QWidget* modal) { modal->close(); });

    OpenFile(tree.Path("data.zwirnel-unknown"));

    EXPECT_EQ(answerer.Answered(), 0);
    EXPECT_TRUE(desktop.openedUrls.empty());
    ASSERT_EQ(desktop.calls.size(), 1u);
    const DBusCall& call = desktop.calls.front();
    EXPECT_EQ(call.service, kPortal);
    EXPECT_EQ(call.path, QStringLiteral("/org/freedesktop/portal/desktop"));
    EXPECT_EQ(call.interface, QStringLiteral("org.freedesktop.portal.OpenURI"));
    EXPECT_EQ(call.method, QStringLiteral("OpenFile"));
    ASSERT_EQ(call.arguments.size(), 3);
    EXPECT_EQ(call.arguments[0].toString(), QString());
    // This option makes the portal show its chooser instead of going straight to a default
    // program.
    EXPECT_EQ(call.arguments[2].toMap().value(QStringLiteral("ask")), QVariant(true));
    // The descriptor handed over is the file itself.
    const auto descriptor = call.arguments[1].value<QDBusUnixFileDescriptor>();
    ASSERT_TRUE(descriptor.isValid());
    struct stat handed {
    }, original{};
    // The portal gets a descriptor and no path, so the file is recognised by its inode number.
    ASSERT_EQ(::fstat(descriptor.fileDescriptor(), &handed), 0);
    ASSERT_EQ(::stat(tree.Path("data.zwirnel-unknown").c_str(), &original), 0);
    EXPECT_EQ(handed.st_ino, original.st_ino);
}

TEST(OpenWithTest, FallsBackToTheFileManagerThenToTheFolder)
{
    TempTree tree({File("sub/data.bin", "x")});
    const std::string file = tree.Path("sub/data.bin");
    {
        // Both services exist but refuse, which forces every step: portal, file manager, and at
        // last the plain opening of the folder.
        FakeDesktop desktop;
        desktop.services = {kPortal, kFileManager};
        desktop.callsSucceed = false;  // the portal does not answer; neither does the file manager
        OpenWith(file);
        ASSERT_EQ(desktop.calls.size(), 2u);
        EXPECT_EQ(desktop.calls[1].method, QStringLiteral("ShowItems"));
        // The file manager takes a list of addresses, not paths, in fully encoded form.
        EXPECT_EQ(desktop.calls[1].arguments[0].toStringList(),
                  QStringList{Url(file).toString(QUrl::FullyEncoded)});
        EXPECT_EQ(desktop.openedUrls, std::vector<QUrl>{Url(tree.Path("sub/"))});
    }
    {
        FakeDesktop desktop;
        // With no portal on offer none is called. The file manager answers, so the folder is not
        // opened on top of it.
        desktop.services = {kFileManager};
        OpenWith(file);
        ASSERT_EQ(desktop.calls.size(), 1u);
        EXPECT_EQ(desktop.calls[0].service, kFileManager);
        EXPECT_TRUE(desktop.openedUrls.empty());
    }
}

TEST(ShowPropertiesTest, AsksTheFileManagerWhereOneAnswers)
{
    TempTree tree({File("report.html", "<html>"), Folder("folder")});
    FakeDesktop desktop;
    desktop.services = {kFileManager};

    // A missing file and a folder are turned down before any call goes out.
    EXPECT_FALSE(ShowProperties(tree.Path("missing.html")));
    EXPECT_FALSE(ShowProperties(tree.Path("folder")));
    EXPECT_TRUE(desktop.calls.empty());

    EXPECT_TRUE(ShowProperties(tree.Path("report.html")));
    ASSERT_EQ(desktop.calls.size(), 1u);
    const DBusCall& call = desktop.calls.front();
    EXPECT_EQ(call.path, QStringLiteral("/org/freedesktop/FileManager1"));
    EXPECT_EQ(call.method, QStringLiteral("ShowItemProperties"));
    EXPECT_EQ(call.arguments.value(0).toStringList(),
              QStringList{Url(tree.Path("report.html")).toString(QUrl::FullyEncoded)});
    EXPECT_EQ(call.arguments.value(1).toString(), QString());
    // The file manager shows the properties, so the program must not add a window of its own.
    EXPECT_TRUE(qApp->findChildren<PropertiesWindow*>().isEmpty());
}

TEST(ShowPropertiesTest, ShowsItsOwnWindowWithoutFileManager)
{
    // 1536 bytes are one and a half KB, so the rounded size and the exact count in brackets differ
    // and both can be checked.
    TempTree tree({File("report.html", std::string(1536, 'x'))});
    FakeDesktop desktop;
    ASSERT_TRUE(ShowProperties(tree.Path("report.html")));

    PropertiesWindow* window = nullptr;
    // ShowProperties returns only a bool, so its window has to be looked for among the top-level
    // widgets; closed ones are skipped.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<PropertiesWindow*>(widget); candidate && candidate->isVisible())
            window = candidate;
    }
    ASSERT_NE(window, nullptr);
    QStringList texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("report.html")));
    EXPECT_TRUE(texts.contains(QString::fromStdString(tree.Root())));
    EXPECT_TRUE(texts.contains(QString::fromStdString(FormatSize(1536) + " (1.536 Byte)")));
    // The octal digits match the letters: 6 is rw- for the owner, 4 is r-- for the group and for
    // the others.
    EXPECT_TRUE(texts.contains(QStringLiteral("rw-r--r-- (0644)")));
    window->close();  // deletes itself
}

}  // namespace
}  // namespace zwirnel
