// The filter field above the result list: which sets it shows, and that the mass commands
// act on those alone while it hides others.
#include "file_commands_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/status_form.h"
#include "ui/main_window/text_filter.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace zwirnel::test {
namespace {

TEST(TextFilter, FindsTheTextInAnyCase)
{
    struct Case {
        const char* text;
        const char* in;
        bool found;
    };
    for (const Case& c :
         {Case{"URLAUB", "/home/urlaub/", true}, Case{"lied", "Lied.mp3", true}, Case{"ö", "BÖSE.txt", true},
          Case{"Ö", "böse.txt", true}, Case{"ö", "bose.txt", false},
          Case{"\u212A", "kilo", true},  // the Kelvin sign folds to k
          Case{"ab", "a", false}, Case{"x", "", false}}) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.in);
        EXPECT_EQ(TextFilter(QString::fromUtf8(c.text)).Matches(c.in), c.found);
    }
}

class FilterTest : public FileCommandsTest {
protected:
    // Three sets of two: a photo from the holiday folder, a text, a song; each with a copy.
    FilterTest()
        : tree_({File("Urlaub/strand.jpg", "photo\n"), File("backup/strand.jpg", "photo\n"),
                 File("texte/brief.txt", "letter!\n"), File("backup/brief.txt", "letter!\n"),
                 File("musik/lied.mp3", "song, longer\n"), File("alt/Lied.mp3", "song, longer\n")})
    {
    }

    void SetUp() override
    {
        FileCommandsTest::SetUp();
        ScanThroughDialog(tree_.Root());
        // For Ctrl+F: shortcuts reach the active window only, which the progress window is.
        windows.StatusForm->close();
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        ASSERT_EQ(Main().ListModel->SetCount(), 3);
    }

    QLineEdit& Field() { return *Main().FilterEdit; }
    void Type(const QString& text)
    {
        Field().clear();
        QTest::keyClicks(&Field(), text);
    }
    TreeNode& Entry(const std::string& relative) { return *NodeAt(tree_.Path(relative)); }
    bool Ticked(const std::string& relative) { return Entry(relative).CheckState == csCheckedNormal; }

    TempTree tree_;
};

TEST_F(FilterTest, TypingShowsTheSetsThatHoldTheTextAndEscapeShowsAllAgain)
{
    const QLabel& count = *Main().FilterCount;
    Main().ListView->setFocus();
    QTest::keyClick(Main().ListView, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(Field().hasFocus());

    struct Case {
        const char* text;
        std::vector<std::string> shown;  // one entry of each set shown, in list order
    };
    for (const Case& c : {Case{"URLAUB", {"strand.jpg"}},  // a folder, in other case
                          Case{"lied", {"lied.mp3"}},      // a name, in either case
                          Case{"backup", {"brief.txt", "strand.jpg"}}, Case{"nirgends", {}}}) {
        SCOPED_TRACE(c.text);
        Type(QString::fromUtf8(c.text));
        ASSERT_EQ(Main().ListModel->SetCount(), static_cast<int>(c.shown.size()));
        for (std::size_t set = 0; set < c.shown.size(); ++set)
            EXPECT_EQ(Text(Row(0, Row(static_cast<int>(set))), 0).toLower().toStdString(), c.shown[set]);
        EXPECT_FALSE(count.isHidden());
        EXPECT_EQ(count.text(), QString("%1 von 3 Gruppen gezeigt").arg(c.shown.size()));
    }

    QTest::keyClick(&Field(), Qt::Key_Escape);
    EXPECT_TRUE(Field().text().isEmpty());
    EXPECT_EQ(Main().ListModel->SetCount(), 3);
    EXPECT_TRUE(count.isHidden());
}

TEST_F(FilterTest, AFilteredMassDeleteLeavesTheTickedFilesOfHiddenSetsAlone)
{
    Entry("backup/strand.jpg").CheckState = csCheckedNormal;
    Entry("backup/brief.txt").CheckState = csCheckedNormal;
    Type("urlaub");
    BoxAnswers answers("Ja");
    Main().DeleteSelectedClick();
    ASSERT_EQ(answers.seen.size(), 1u);
    EXPECT_TRUE(answers.seen[0].text.contains("1 Datei (6 Byte) wird endgültig gelöscht."));
    EXPECT_TRUE(answers.seen[0].text.endsWith(
        QString::fromUtf8("\nNur die 1 gezeigten von 3 Gruppen (Filter „urlaub“).")));
    EXPECT_FALSE(Exists(tree_.Path("backup/strand.jpg")));
    EXPECT_TRUE(Exists(tree_.Path("backup/brief.txt")));

    QTest::keyClick(&Field(), Qt::Key_Escape);
    EXPECT_EQ(Main().ListModel->SetCount(), 3);
    EXPECT_TRUE(Ticked("backup/brief.txt"));  // its tick stays, to be acted on when shown
}

TEST_F(FilterTest, AMarkingRuleMarksTheShownSetsOnly)
{
    Entry("musik/lied.mp3").CheckState = csCheckedNormal;
    Type("brief");
    Main().SelectAllButNotFirst();
    const TreeNode& letters = *ResultModel::NodeOf(Row(0));
    EXPECT_NE(letters.FirstChild()->CheckState, csCheckedNormal);
    EXPECT_EQ(letters.FirstChild()->NextSibling()->CheckState, csCheckedNormal);
    EXPECT_FALSE(Ticked("Urlaub/strand.jpg"));
    EXPECT_FALSE(Ticked("backup/strand.jpg"));

    Main().UnSelectAllClick();
    EXPECT_EQ(letters.FirstChild()->NextSibling()->CheckState, csUncheckedNormal);
    EXPECT_TRUE(Ticked("musik/lied.mp3"));  // hidden, so not unticked either
}

}  // namespace
}  // namespace zwirnel::test
