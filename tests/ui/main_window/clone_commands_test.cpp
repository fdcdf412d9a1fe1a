// "Durch Klone ersetzen" in the window: the question that says "bis zu", the refusal of a file
// system without clones before anything, the status bar's line and the reasons of the files
// the system refused. What the kernel does with the blocks is the platform tests' part.
#include "file_commands_harness.h"

#include "common/text_forms.h"
#include "support/temp_tree.h"

#include <QAction>

#include <string>

namespace zwirnel::test {
namespace {

using platform::SharingOutcome;

class CloneCommandsTest : public FileCommandsTest {
protected:
    // Two sets: one text of three copies, one picture of two.
    void SetUp() override
    {
        ScanThroughDialog(tree.Root());
        for (const char* path : {"b/one.txt", "c/one.txt", "b/pic.bin"})
            NodeAt(tree.Path(path))->CheckState = csCheckedNormal;
    }

    TempTree tree{{File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"), File("c/one.txt", "hello\n"),
                   File("a/pic.bin", std::string(5000, 'x')), File("b/pic.bin", std::string(5000, 'x'))}};
};

TEST_F(CloneCommandsTest, TheQuestionAndTheStatusBarSayUpToTheSpace)
{
    platform.sharesBlocks = true;
    platform.sharingAnswer = SharingOutcome::Done;
    BoxAnswers answers;
    Main().MClone->trigger();

    ASSERT_EQ(answers.seen.size(), 1u);  // no failure list
    EXPECT_EQ(
        answers.seen[0].text,
        QString::fromUtf8("Diese Funktion ersetzt alle mit einem Häkchen versehenen Dateien durch Klone "
                          "einer verbleibenden Kopie ihrer Gruppe: sie teilen deren Blöcke und bleiben "
                          "doch Dateien für sich.\nSollen alle markierten Dateien ersetzt werden?\n"
                          "3 Dateien (bis zu ") +
            QString::fromStdString(FormatSize(5012)) + ") werden durch Klone ersetzt.");
    EXPECT_EQ(answers.seen[0].caption, "Ersetzen");
    EXPECT_EQ(Main().StatusbarText(2).toStdString(),
              "3 Dateien ersetzt, bis zu " + FormatSize(5012) + " frei");
    // Each shared the blocks of the first unticked copy of its set, and is done.
    ASSERT_EQ(platform.handed.size(), 6u);
    EXPECT_EQ(platform.handed[1].path, tree.Path("a/pic.bin"));  // the larger set comes first
    EXPECT_EQ(platform.handed[3].path, tree.Path("a/one.txt"));
    EXPECT_EQ(platform.handed[5].path, tree.Path("a/one.txt"));
    for (const char* path : {"b/one.txt", "c/one.txt", "b/pic.bin"})
        EXPECT_EQ(NodeAt(tree.Path(path))->CheckState, csUncheckedNormal) << path;
}

TEST_F(CloneCommandsTest, AFileSystemWithoutClonesIsNamedOnceBeforeAnything)
{
    platform.sharesBlocks = false;
    BoxAnswers answers;
    Main().PClone->trigger();

    // One entry for the one device, and no question after it.
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_EQ(answers.seen[0].text,
              QString::fromUtf8("Das Dateisystem folgender Dateien kann keine Klone bilden (Btrfs und XFS "
                                "können es, ext4 und tmpfs nicht):     \n\n") +
                  QString::fromStdString(tree.Path("b/pic.bin")) +
                  QString::fromUtf8("\n\nEs wurde keine Datei ersetzt."));
    EXPECT_EQ(answers.seen[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(platform.handed.empty());
    EXPECT_EQ(NodeAt(tree.Path("b/one.txt"))->CheckState, csCheckedNormal);
}

// Each refusal of the system that the user can act on is listed with its reason; the files
// stay ticked, for another try.
TEST_F(CloneCommandsTest, AFileTheSystemRefusesIsListedWithItsReason)
{
    struct Case {
        SharingOutcome answer;
        const char* reason;
    };
    for (const Case& c :
         {Case{SharingOutcome::ContentDiffers, " (Inhalt weicht von der Kopie ab)"},
          Case{SharingOutcome::ReadOnly, " (schreibgeschützt)"},
          Case{SharingOutcome::NoWriteRight, " (keine Schreibrechte)"},
          Case{SharingOutcome::InUse, " (in Gebrauch)"},
          Case{SharingOutcome::NotShareable, " (Dateisystem teilt ihre Blöcke nicht, etwa bei nocow)"},
          Case{SharingOutcome::OtherFileSystem, ""}, Case{SharingOutcome::NotRecorded, ""}}) {
        SCOPED_TRACE(c.reason);
        platform.sharesBlocks = true;
        platform.sharingAnswer = c.answer;
        BoxAnswers answers;
        Main().MClone->trigger();
        ASSERT_EQ(answers.seen.size(), 2u);
        std::string expected = "Folgende Dateien konnten nicht durch Klone ersetzt werden:     \n\n";
        for (const char* path : {"b/pic.bin", "b/one.txt", "c/one.txt"})
            expected += tree.Path(path) + c.reason + "\n";
        EXPECT_EQ(answers.seen[1].text.toStdString(), expected);
        EXPECT_EQ(Main().StatusbarText(2).toStdString(),
                  "0 Dateien ersetzt, bis zu " + FormatSize(0) + " frei, 3 nicht möglich");
        EXPECT_EQ(NodeAt(tree.Path("b/one.txt"))->CheckState, csCheckedNormal);
    }
}

}  // namespace
}  // namespace zwirnel::test
