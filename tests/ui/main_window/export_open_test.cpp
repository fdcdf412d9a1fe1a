// The exported report handed to the Linux desktop's viewer after the last Yes.
#include "export_harness.h"

#include "common/shell/fake_desktop.h"
#include "support/temp_tree.h"

namespace zwirnel::test {
namespace {

TEST_F(ExportTest, YesOpensTheReportAndAFailedWriteOpensNothing)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n")});
    const TempTree out;
    ScanThroughDialog(tree.Root());
    FakeDesktop desktop;
    desktop.defaults.insert("text/html", "browser.desktop");

    ExportAs(QString::fromStdString(out.Root() + "report.html"), {QMessageBox::Yes});
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0].toLocalFile(), QString::fromStdString(out.Root() + "report.html"));

    ModalAnswerer answerer([](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            box->button(QMessageBox::Ok)->click();
    });
    Main().ExportHtml(out.Root() + "missing/folder.html");
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(desktop.openedUrls.size(), 1u);
}

}  // namespace
}  // namespace zwirnel::test
