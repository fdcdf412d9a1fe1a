/*
 * Checks that opening a path that is missing, or is a folder, shows one error box and starts
 * nothing.
 */
#include "common/shell/shell_actions.h"

#include "answer_modal.h"
#include "support/temp_tree.h"

#include "shell_recorder.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(OpenFileTest, MissingFileOrFolderShowsTheBareName)
{
    test::TempTree tree({test::Folder("some folder")});
    struct Case {
        std::string path;  // below the tree
        const char* shown;
    };
    // The message names just the last part of the path, even if its parent is missing too. The
    // last case exists in the tree, but as a folder, and is reported like a missing file.
    const Case cases[] = {
        {"gone.txt", "gone.txt"},
        {"missing folder/gone.txt", "gone.txt"},
        {"some folder", "some folder"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that the counts checked below start at zero.
        test::ShellRecorder shell;
        test::SeenMessageBox seen;
        test::ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seen = test::Read(*box);
            // OK is the sole button, so the first one closes the box and lets OpenFile return.
            box->buttons().front()->click();
        });
        OpenFile(tree.Path(c.path));
        EXPECT_EQ(answerer.Answered(), 1) << c.path;
        EXPECT_EQ(
            seen.text,
            QStringLiteral("Die Datei \"%1\" konnte nicht gefunden werden.").arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(seen.caption, QStringLiteral("Explorer"));
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(shell.Started(), 0u) << c.path;
    }
}

}  // namespace
}  // namespace zwirnel
