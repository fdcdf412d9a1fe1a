/*
 * Drives the options form as a user would, with key presses, clicks and menu actions, and reads
 * the results from its widgets. The fixture builds a fresh form for each test, so a remembered
 * colour or a filter never carries over. Colour tests go through Choose, which queues an answer
 * for the modal dialog before the click that opens it. The others cover the export title, the
 * summary list, the report header lines and the filter page.
 */
#include "ui/dialogs/options_form.h"

#include "dialog_harness.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace zwirnel {
namespace {

struct OptionsFormTest : testing::Test {
    TOptionsForm form{nullptr};

    // Presses the swatch; the colour dialog, once up, reports the colour it opened with
    // and is answered with `choice`, or cancelled when `choice` is invalid.
    QColor Choose(ColorSwatch* swatch, QColor choice)
    {
        QColor openedWith;
        // Queued before the click, because the dialog runs its own event loop inside that click.
        // `openedWith` is a local held by reference, so the click must not return until the dialog
        // has closed.
        test::AnswerModal<QColorDialog>([&openedWith, choice](QColorDialog* dialog) {
            openedWith = dialog->currentColor();
            if (!choice.isValid()) {
                dialog->reject();
                return;
            }
            dialog->setCurrentColor(choice);
            dialog->accept();
        });
        QTest::mouseClick(swatch, Qt::RightButton);
        return openedWith;
    }
};

TEST_F(OptionsFormTest, ColourDialogStartsWithTheLastChoiceAndCancelKeepsTheSwatch)
{
    QSignalSpy changes(&form, &TOptionsForm::ListViewColorChanged);
    const QColor protectedColor = form.SProtected->color();
    EXPECT_EQ(protectedColor, QColor(170, 0, 0));

    // No colour has been chosen yet, so the dialog opens black even though the swatch is dark red.
    EXPECT_EQ(Choose(form.SProtected, QColor()), QColor(Qt::black));
    EXPECT_EQ(form.SProtected->color(), protectedColor);
    EXPECT_EQ(changes.count(), 0);

    // Black again: the cancelled dialog above left nothing to remember.
    EXPECT_EQ(Choose(form.SDuplicate, QColor(0, 0, 200)), QColor(Qt::black));
    EXPECT_EQ(form.SDuplicate->color(), QColor(0, 0, 200));
    EXPECT_EQ(changes.count(), 1);

    // Another swatch, not its own colour: the dialog opens with the last choice.
    EXPECT_EQ(Choose(form.SGroup, QColor(10, 20, 30)), QColor(0, 0, 200));
    EXPECT_EQ(form.SGroup->color(), QColor(10, 20, 30));
    EXPECT_EQ(changes.count(), 2);

    // A cancel after a browse does not move the remembered colour.
    EXPECT_EQ(Choose(form.SProtected, QColor()), QColor(10, 20, 30));
    EXPECT_EQ(Choose(form.SProtected, QColor()), QColor(10, 20, 30));
    EXPECT_EQ(form.SProtected->color(), protectedColor);
}

TEST_F(OptionsFormTest, TitleTakesAtMost255TypedCharacters)
{
    form.show();
    form.ExportTitle->clear();
    // 300 typed characters go in and the last 45 are refused.
    QTest::keyClicks(form.ExportTitle, QString(300, QLatin1Char('x')));
    EXPECT_EQ(form.ExportTitle->text().size(), 255);
}

TEST_F(OptionsFormTest, SummaryPopupMarksAndUnmarksEveryItem)
{
    auto marked = [this] {
        int count = 0;
        for (int row = 0; row < form.ExportSummary->count(); ++row)
            count += form.ExportSummary->item(row)->checkState() == Qt::Checked ? 1 : 0;
        return count;
    };
    ASSERT_EQ(form.ExportSummary->count(), 7);
    EXPECT_EQ(form.ExportSummary->item(0)->text(), "Belegter Speicherplatz");
    EXPECT_EQ(form.ExportSummary->item(6)->text(), "Version");
    EXPECT_EQ(marked(), 7);
    ASSERT_EQ(form.ExportSummary->actions().size(), 2);
    EXPECT_EQ(form.PMarkNon->text(), "Alle abwählen");
    form.PMarkNon->trigger();
    EXPECT_EQ(marked(), 0);
    // One ticked item gives the command a mixed list to work on, not just an empty one.
    form.ExportSummary->item(3)->setCheckState(Qt::Checked);
    form.PMarkAll->trigger();
    EXPECT_EQ(marked(), 7);
}

TEST_F(OptionsFormTest, SummaryShowsInTwoColumns)
{
    // The list's page has to be current and the form shown before the item rectangles are laid
    // out.
    form.PageControl->setCurrentIndex(1);
    form.show();
    QListWidget* list = form.ExportSummary;
    const QRect first = list->visualItemRect(list->item(0));
    const QRect last = list->visualItemRect(list->item(6));
    EXPECT_EQ(first.height(), 20);
    // Seven items need a second column, so the last one starts further right; its right edge must
    // still fit the viewport, or the list would have to scroll sideways.
    EXPECT_GT(last.left(), first.left());
    EXPECT_LE(last.right(), list->viewport()->width());
}

TEST_F(OptionsFormTest, HiddenHeaderListHoldsTheReportHeaderLines)
{
    // The form is never shown here, so isVisible would be false for each of its widgets.
    // isVisibleTo asks whether the list would appear along with the form.
    EXPECT_FALSE(form.HTMLHeader->isVisibleTo(&form));
    ASSERT_EQ(form.HTMLHeader->count(), 38);
    EXPECT_EQ(form.HTMLHeader->itemText(0),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
    EXPECT_EQ(form.HTMLHeader->itemText(7), "");
    EXPECT_EQ(form.HTMLHeader->itemText(35), "  -->");
    EXPECT_EQ(form.HTMLHeader->itemText(37), "</head><body>");
}

TEST_F(OptionsFormTest, FilterPageChecksPatternsAsTheyAreTypedAndAddsOnlySoundOnes)
{
    FilterSheet& filters = *form.FilterPage;
    EXPECT_EQ(form.PageControl->tabText(2), "Filter");
    EXPECT_EQ(filters.Filters(), ScanFilters{});  // nothing left out at first

    // The open bracket makes the pattern unsound, and the message has to be the very text that
    // CheckPattern gives.
    QTest::keyClicks(filters.PatternEdit, "[abc");
    EXPECT_FALSE(filters.AddButton->isEnabled());
    EXPECT_FALSE(filters.PatternMessage->isHidden());
    EXPECT_EQ(filters.PatternMessage->text().toStdString(), CheckPattern("[abc").Why());
    // Return must not add it either; the text stays in the field, so the next key completes it to
    // [abc].
    QTest::keyClick(filters.PatternEdit, Qt::Key_Return);
    EXPECT_EQ(filters.ExcludeList->count(), 0);

    QTest::keyClick(filters.PatternEdit, ']');
    EXPECT_TRUE(filters.AddButton->isEnabled());
    EXPECT_TRUE(filters.PatternMessage->isHidden());
    QTest::keyClick(filters.PatternEdit, Qt::Key_Return);
    // The second pattern is already in the list: it is not added again, but the field is cleared
    // all the same.
    for (const char* pattern : {"*.tmp", "[abc]"}) {
        QTest::keyClicks(filters.PatternEdit, pattern);
        filters.AddButton->click();
    }
    EXPECT_EQ(filters.PatternEdit->text(), "");
    EXPECT_EQ(filters.Patterns(), (std::vector<std::string>{"[abc]", "*.tmp"}));  // no pattern twice

    // Row 0 is [abc], which leaves *.tmp as the one pattern in the filters below.
    filters.ExcludeList->item(0)->setSelected(true);
    ASSERT_TRUE(filters.RemoveButton->isEnabled());
    filters.RemoveButton->click();
    filters.MinSizeValue->setValue(3);
    filters.MinSizeUnit->setCurrentIndex(FilterSheet::kMegabytes);
    // 3 megabytes are 3 << 20 = 3145728 bytes.
    EXPECT_EQ(filters.Filters(), (ScanFilters{.minSize = 3 << 20, .excludePatterns = {"*.tmp"}}));
    // A new unit keeps the number in the field, so the same 3 now means 3 bytes.
    filters.MinSizeUnit->setCurrentIndex(FilterSheet::kBytes);
    EXPECT_EQ(filters.Filters().minSize, 3);
}

}  // namespace
}  // namespace zwirnel
