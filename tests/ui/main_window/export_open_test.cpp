// The exported report handed to the system's viewer after the last Yes.
#include "export_harness.h"

#include "common/shell/shell_recorder.h"
#include "support/temp_tree.h"

namespace zwirnel::test {
namespace {

// Exports a scanned result and compares what reaches the shell when the question after writing
// gets Yes with what reaches it when the write fails.
TEST_F(ExportTest, YesOpensTheReportAndAFailedWriteOpensNothing)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out;
    ScanThroughDialog(tree.Root());
    const ShellRecorder shell;

    ExportAs(QString::fromStdString(out.Root() + "report.html"), {QMessageBox::Yes});
    EXPECT_EQ(shell.OpenedFiles(), std::vector<std::string>{out.Root() + "report.html"});

    ModalAnswerer answerer([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
    });
    Main().ExportHtml(out.Root() + "missing/folder.html");
    EXPECT_EQ(answerer.Answered(), 1);
    // The recorder spans both exports, so the count stays at the one entry from the first; a 2
    // would mean the failed write opened something.
    EXPECT_EQ(shell.OpenedFiles().size(), 1u);
}

}  // namespace
}  // namespace zwirnel::test
