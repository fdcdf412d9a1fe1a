// The summary of the last scan and the about window: one window each, the summary refilled at
// every showing.
#include "program_harness.h"

#include "support/temp_tree.h"
#include "ui/dialogs/options_form.h"
#include "ui/dialogs/sum_form.h"
#include "ui/dialogs/version_form.h"
#include "ui/main_window/main_form.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace zwirnel::test {
namespace {

class SummaryWindowsTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }

    // The main window's own windows of one class (the classes carry no meta object of their
    // own, so Qt's lookup by class cannot tell them apart).
    template <class Form>
    QList<Form*> Windows() const
    {
        QList<Form*> found;
        for (QObject* child : windows.MainForm->children())
            if (auto* form = dynamic_cast<Form*>(child))
                found.append(form);
        return found;
    }
};

TEST_F(SummaryWindowsTest, SummaryShowsItsLinesOnceHoweverOftenItIsAsked)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"),
                         File("b/two.txt", "hello\n"), File("c/big.bin", std::string(300, 'x')),
                         File("c/big2.bin", std::string(300, 'x')), File("c/own.txt", "only me")});
    ScanThroughDialog(tree.Root());
    // A scan this small takes no whole second; the window shows what the counter holds.
    Main().ScanObject.FElapsed = 3725;

    Main().MSummary->trigger();
    Main().MSummary->trigger();

    ASSERT_EQ(Windows<TSumForm>().size(), 1);
    TSumForm* summary = Windows<TSumForm>().first();
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->windowTitle(), "Zusammenfassung");
    EXPECT_EQ(summary->Memo->toPlainText(), "Gefundene Dateien: 6\nDurchsuchte Dateien: 5\nDuplikate: 5\n\n"
                                            "Belegter Speicherplatz: 618 Byte\nDauer: 01:02:05\n"
                                            "Verschwendeter Speicherplatz: 312 Byte");
    EXPECT_TRUE(summary->Memo->isReadOnly());

    summary->ButtonOK->click();
    EXPECT_FALSE(summary->isVisible());
}

TEST_F(SummaryWindowsTest, SummarySaysWhichFiltersTheScanUsed)
{
    const TempTree tree({File("a/one.txt", "hello\n"), File("b/one.txt", "hello\n"),
                         File("c/x.tmp", "hello\n"), File("c/tiny", "1"), File("c/tiny2", "1")});
    FilterSheet& filters = *windows.OptionsForm->FilterPage;
    filters.MinSizeValue->setValue(2);
    filters.SetPatterns({"*.tmp"});
    ScanThroughDialog(tree.Root());
    // What the options say after the scan started is no part of its summary.
    filters.SetPatterns({});
    Main().ScanObject.FElapsed = 5;

    Main().MSummary->trigger();
    ASSERT_EQ(Windows<TSumForm>().size(), 1);
    EXPECT_EQ(Windows<TSumForm>().first()->Memo->toPlainText(),
              "Gefundene Dateien: 2\nDurchsuchte Dateien: 2\nDuplikate: 2\n\n"
              "Belegter Speicherplatz: 12 Byte\nDauer: 00:00:05\n"
              "Verschwendeter Speicherplatz: 6 Byte\n"
              "Filter aktiv: Dateien kleiner als 2 Bytes ignoriert; ausgelassen: *.tmp");
}

TEST_F(SummaryWindowsTest, AboutWindowIsTheSameWindowFromMenuAndToolbar)
{
    Main().MVersion->trigger();
    ASSERT_EQ(Windows<TVersionForm>().size(), 1);
    TVersionForm* about = Windows<TVersionForm>().first();
    EXPECT_EQ(about->windowTitle(), "Version");
    EXPECT_TRUE(about->InfoLabel->text().startsWith("Zwirnel v1.1.0.0\n"));
    EXPECT_TRUE(about->InfoLabel->text().endsWith("\nLetzte Änderung, 06.02.2008"));
    EXPECT_FALSE(about->Logo->pixmap().isNull());

    about->Button->click();
    EXPECT_FALSE(about->isVisible());
    Main().TVersionButton->trigger();
    EXPECT_EQ(Windows<TVersionForm>().size(), 1);
    EXPECT_TRUE(about->isVisible());
}

}  // namespace
}  // namespace zwirnel::test
