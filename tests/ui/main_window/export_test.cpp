// Exporting the result from the main window: the save dialog's name, the
// extension rule, the question after writing, and the failure message.
#include "export_harness.h"

#include "support/temp_tree.h"

#include <QDir>
#include <QFileInfo>

namespace zwirnel::test {
namespace {

// Drives the export both through the menu action with a typed name and by direct calls on the
// form, then checks the recorded message boxes and the bytes on disk. The tests that write scan a
// small tree holding one duplicate pair first, because an empty list ends the export early. The
// recorded boxes add up over the exports of one test, so they are cleared before each count starts
// afresh.
TEST_F(ExportTest, AnEmptyListExportsNothing)
{
    ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
    Main().ExportClick();
    EXPECT_EQ(answerer.Answered(), 0);
    // Still null, so the click gave up before a save dialog was even created.
    EXPECT_EQ(Main().SaveDialog, nullptr);
}

TEST_F(ExportTest, HtmlIsAppendedUnlessTheNameEndsInHtmlOrHtm)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out;
    ScanThroughDialog(tree.Root());

    struct Case {
        const char* typed;
        const char* written;
    };
    // Only the end of the name counts, in either case: "a.HTM" stays as typed, while "c.html.bak"
    // has .html in the middle and still gets a second one.
    const Case cases[] = {{"bericht", "bericht.html"},
                          {"bericht.txt", "bericht.txt.html"},
                          {"a.HTM", "a.HTM"},
                          {"b.hTmL", "b.hTmL"},
                          {"c.html.bak", "c.html.bak.html"}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        const std::filesystem::path written = std::filesystem::path(out.Root()) / c.written;
        ExportAs(QString::fromStdString(out.Root() + c.typed));

        EXPECT_EQ(dialogTitle, "Exportieren...");
        // Only the first export sees the default name; later ones are proposed the name written
        // before.
        if (first) {
            EXPECT_EQ(QFileInfo(proposed).fileName(), "Report.html");
        }
        first = false;
        EXPECT_TRUE(Content(written).starts_with("<!DOCTYPE HTML PUBLIC"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Soll die exportierte Datei nun angezeigt werden?");
        EXPECT_EQ(boxes[0].caption, "Exportieren");
        EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
        EXPECT_EQ(boxes[0].buttons, QStringList({"Ja", "Nein"}));
    }
    // The dialog keeps the last name, extended as it was written.
    ExportAs(QString::fromStdString(out.Root() + "last"));
    // ExportAs reads the proposal before it types "last", so this is the name from the final case
    // of the loop.
    EXPECT_EQ(QDir::toNativeSeparators(proposed), QString::fromStdString(out.Root() + "c.html.bak.html"));
}

TEST_F(ExportTest, AFileOnlyUnderTheLongerNameIsReplacedOnlyAfterAsking)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out({File("kept.html", "mine")});
    ScanThroughDialog(tree.Root());

    // The typed "kept" names no existing file; the clash with "kept.html" appears only once the
    // extension is added. A single box shows that No also skips the offer to open the report.
    ExportAs(QString::fromStdString(out.Root() + "kept"), {QMessageBox::No});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Die Datei \"kept.html\" ist schon vorhanden.\nSoll sie ersetzt werden?");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Content(out.Path("kept.html")), "mine");

    boxes.clear();
    ExportAs(QString::fromStdString(out.Root() + "kept"), {QMessageBox::Yes, QMessageBox::No});
    EXPECT_TRUE(Content(out.Path("kept.html")).starts_with("<!DOCTYPE HTML PUBLIC"));
    ASSERT_EQ(boxes.size(), 2u);  // the question, then the offer to open the report
}

TEST_F(ExportTest, AFailedWriteSaysSo)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out;
    ScanThroughDialog(tree.Root());
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(Read(*box));
            box->button(QMessageBox::Ok)->click();
        }
    });
    // The folder "missing" was never created, so the file cannot be opened for writing.
    Main().ExportHtml(out.Path("missing/folder.html"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "\"folder.html\" konnte nicht exportiert werden.");
    EXPECT_EQ(boxes[0].caption, "Exportieren");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, QStringList({"OK"}));
}

}  // namespace
}  // namespace zwirnel::test
