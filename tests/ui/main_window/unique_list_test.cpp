// A result of files without a copy: listed by folder, each file a last copy that goes only
// after a second yes (the mass deletion asks once), and no hard links offered.
#include "file_commands_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/search_form.h"

#include <QAction>
#include <QComboBox>

namespace zwirnel::test {
namespace {

// Sets up scans whose result lists the files that have no copy, and reads the list's texts for
// comparison.
class UniqueListTest : public FileCommandsTest {
protected:
    // The listing is chosen before ScanThroughDialog, so that the scan started there already runs
    // with it. The short wait afterwards lets the event loop handle what the scan has posted
    // before a test takes rows from the list.
    void ScanForUnique(const std::string& folder)
    {
        windows.SearchForm->ListingChoice->setCurrentIndex(TSearchForm::kListUnique);
        ScanThroughDialog(folder);
        QTest::qWait(1);
    }
    // Takes an index of whichever column and reads the wanted column of the same row and parent,
    // so one index from Row() serves for a folder's count, bytes and path.
    std::string Text(const QModelIndex& index, int column) const
    {
        return index.siblingAtColumn(column).data().toString().toStdString();
    }
};

TEST_F(UniqueListTest, TheFilesStandByFolderTheFolderWithTheMostBytesFirst)
{
    // The two files x hold the same text and are left out as copies. What stays is big and small
    // in b, 7 + 1 = 8 bytes, and lone in a with 4, which puts b first and makes 12 bytes in the
    // status bar.
    TempTree tree({File("a/x", "same"), File("b/x", "same"), File("a/lone", "lone"), File("b/big", "biggest"),
                   File("b/small", "s")});
    ScanForUnique(tree.Root());
    const ResultModel& model = *Main().ListModel;
    ASSERT_EQ(model.SetCount(), 2);
    const QModelIndex first = Row(0), second = Row(1);
    EXPECT_EQ(Text(first, 0), "Dateien: 2");
    EXPECT_EQ(Text(first, 1), "8 Byte");
    EXPECT_EQ(Text(first, 3), tree.Path("b") + platform::kPathSeparator);
    EXPECT_EQ(Text(Row(0, first), 0), "big");
    EXPECT_EQ(Text(Row(1, first), 0), "small");
    EXPECT_EQ(Text(second, 0), "Dateien: 1");
    EXPECT_EQ(Text(Row(0, second), 0), "lone");
    EXPECT_EQ(Main().StatusbarText(0).toStdString(), "Dateien ohne Kopie: 3 (12 Byte)");
    // A file without a copy has nothing to be linked to, while deleting it stays possible.
    Pick(Row(0, first));
    EXPECT_FALSE(Main().MHardLink->isEnabled());
    EXPECT_TRUE(Main().MDelete->isEnabled());
}

TEST_F(UniqueListTest, AFileWithoutACopyGoesOnlyAfterASecondYes)
{
    TempTree tree({File("a/lone", "lone"), File("a/other", "1234567")});
    ScanForUnique(tree.Root());
    Pick(IndexAt(tree.Path("a/lone")));
    {
        // The answers are used in order: Ja to the usual question, Nein to the one about the last
        // copy. The block ends this set of answers before the next one is made.
        BoxAnswers answers({"Ja", "Nein"});
        Main().FileDeleteClick();
        ASSERT_EQ(answers.seen.size(), 2u);
        ExpectBox(answers.seen[1], LastCopyQuestion("lone"), QMessageBox::Warning, {"Ja", "Nein"});
        EXPECT_TRUE(Exists(tree.Path("a/lone")));
    }
    BoxAnswers answers({"Ja", "Ja"});
    Main().FileDeleteClick();
    EXPECT_FALSE(Exists(tree.Path("a/lone")));
    EXPECT_EQ(NodeAt(tree.Path("a/lone")), nullptr);
    // The folder holds the other file's bytes only.
    EXPECT_EQ(Text(Row(0), 1), "7 Byte");
}

TEST_F(UniqueListTest, TheMassDeletionAsksOnceForAllTheFilesAndNoKeepsThemAll)
{
    // Each answer gets its own tree and scan, because Ja deletes the files.
    for (const QString press : {"Nein", "Ja"}) {
        SCOPED_TRACE(press.toStdString());
        TempTree tree({File("a/one", "1"), File("a/two", "22"), File("b/three", "333")});
        ScanForUnique(tree.Root());
        NodeAt(tree.Path("a/one"))->CheckState = csCheckedNormal;
        NodeAt(tree.Path("a/two"))->CheckState = csCheckedNormal;
        BoxAnswers answers({"Ja", press});
        Main().DeleteSelectedClick();
        // With both files gone, whether the folder a, now empty, goes too.
        ASSERT_EQ(answers.seen.size(), press == "Ja" ? 3u : 2u);
        // One question names both checked files together, though their contents differ.
        ExpectBox(answers.seen[1],
                  QString::fromUtf8("2 Dateien sind die letzte Kopie ihres Inhalts.\n"
                                    "Sollen sie trotzdem gelöscht werden?"),
                  QMessageBox::Warning, {"Ja", "Nein"});
        // After Nein both folders stay listed, 2 sets; after Ja only b with three.txt is left, 1
        // set.
        const bool kept = press == "Nein";
        EXPECT_EQ(Exists(tree.Path("a/one")), kept);
        EXPECT_EQ(Exists(tree.Path("a/two")), kept);
        EXPECT_TRUE(Exists(tree.Path("b/three")));
        // The emptied folder leaves the list.
        EXPECT_EQ(Main().ListModel->SetCount(), kept ? 2 : 1);
    }
}

}  // namespace
}  // namespace zwirnel::test
