// Exporting the result from the main window: the save dialog's name, the
// extension rule, the question after writing, and the failure message.
#include "program_harness.h"

#include "common/shell/answer_modal.h"
#include "common/shell/shell_recorder.h"
#include "support/temp_tree.h"
#include "ui/main_window/main_form.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace zwirnel::test {
namespace {

class ExportTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // Runs "Exportieren..." typing `typed` into the save dialog; every message
    // box that follows is recorded and answered with `answer`.
    void ExportAs(const QString& typed, QMessageBox::StandardButton answer = QMessageBox::No)
    {
        bool acceptQueued = false;
        int dialogTurns = 0;
        ModalAnswerer answerer([&](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (acceptQueued)
                    return;
                if (++dialogTurns > 1) {
                    ADD_FAILURE() << "the save dialog did not take " << typed.toStdString();
                    dialog->reject();
                    return;
                }
                dialogTitle = dialog->windowTitle();
                proposed = dialog->selectedFiles().value(0);
                // Typed into the dialog's own name field. The proposed file may also be
                // selected in the file list, which would win over the typed name; Qt drops
                // that selection only while the name field has the focus, which an offscreen
                // window need not have, so it is dropped here as typing would.
                dialog->findChild<QAbstractItemView*>("listView")->clearSelection();
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                // Later, so that a question the dialog itself asks is answered as well.
                acceptQueued = true;
                QTimer::singleShot(0, dialog, [dialog, &acceptQueued] {
                    acceptQueued = false;
                    QMetaObject::invokeMethod(dialog, "accept");
                });
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.push_back(Read(*box));
                box->button(box->buttons().contains(box->button(answer)) ? answer : QMessageBox::Ok)->click();
            }
        });
        Main().MExport->trigger();
    }

    QString dialogTitle;
    QString proposed;
    std::vector<SeenMessageBox> boxes;
};

std::string Content(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(ExportTest, AnEmptyListExportsNothing)
{
    ModalAnswerer answerer([](QWidget* modal) { modal->close(); });
    Main().ExportClick();
    EXPECT_EQ(answerer.Answered(), 0);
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
    EXPECT_EQ(proposed, QString::fromStdString(out.Root() + "c.html.bak.html"));
}

TEST_F(ExportTest, AFileOnlyUnderTheLongerNameIsReplacedOnlyAfterAsking)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out({File("kept.html", "mine")});
    ScanThroughDialog(tree.Root());
    const ShellRecorder shell;  // the last Yes also opens the report

    ExportAs(QString::fromStdString(out.Root() + "kept"), QMessageBox::No);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Die Datei \"kept.html\" ist schon vorhanden.\nSoll sie ersetzt werden?");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(Content(out.Path("kept.html")), "mine");

    boxes.clear();
    ExportAs(QString::fromStdString(out.Root() + "kept"), QMessageBox::Yes);
    EXPECT_TRUE(Content(out.Path("kept.html")).starts_with("<!DOCTYPE HTML PUBLIC"));
    ASSERT_EQ(boxes.size(), 2u);  // the question, then the offer to open the report
}

TEST_F(ExportTest, YesOpensTheReportAndAFailedWriteSaysSo)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out;
    ScanThroughDialog(tree.Root());
    ShellRecorder shell;

    ExportAs(QString::fromStdString(out.Root() + "report.html"), QMessageBox::Yes);
    EXPECT_EQ(shell.OpenedFiles(), std::vector<std::string>{out.Root() + "report.html"});

    boxes.clear();
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.push_back(Read(*box));
            box->button(QMessageBox::Ok)->click();
        }
    });
    Main().ExportHtml(out.Root() + "missing/folder.html");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "\"folder.html\" konnte nicht exportiert werden.");
    EXPECT_EQ(boxes[0].caption, "Exportieren");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(shell.OpenedFiles().size(), 1u);
}

}  // namespace
}  // namespace zwirnel::test
