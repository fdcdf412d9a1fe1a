/*
 * Checks how the column widths of a header and the check marks of a list are turned into text and
 * read back into the widget. The width tests share a fixture whose header is set back to the
 * design widths before each case, so a text that is refused shows up as unchanged widths. The
 * marks test has no such reset: its steps run on one list and build on each other, so their order
 * matters.
 */
#include "support/problem_of.h"
#include "ui/dialogs/options_form.h"
#include "ui/settings_mapping/widget_codecs.h"

#include <QHeaderView>
#include <QListWidget>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

// A four-column header with the result list's design widths.
class ColumnWidthsTest : public testing::Test {
protected:
    ColumnWidthsTest()
    {
        // The header takes its number of sections from the model, so the model comes first;
        // resizing a section that does not exist yet would do nothing.
        header.setModel(&model);
        header.setMinimumSectionSize(1);  // the codec's own limits are under test
        for (int column = 0; column < 4; ++column)
            header.resizeSection(column, kDesign.at(static_cast<std::size_t>(column)));
    }

    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int column = 0; column < header.count(); ++column)
            widths.push_back(header.sectionSize(column));
        return widths;
    }

    const std::vector<int> kDesign{310, 85, 120, 450};
    // Declared before the header, which only points to it, so the model is destroyed after the
    // header.
    QStandardItemModel model{0, 4};
    QHeaderView header{Qt::Horizontal};
};

TEST_F(ColumnWidthsTest, WritesEveryWidthFollowedByAComma)
{
    EXPECT_EQ(ColumnWidthsToString(header), "310,85,120,450,");
    QStandardItemModel noColumns;
    QHeaderView empty(Qt::Horizontal);
    empty.setModel(&noColumns);
    EXPECT_EQ(ColumnWidthsToString(empty), "");
}

TEST_F(ColumnWidthsTest, ReadsFourPartsAndIgnoresAnyOtherCount)
{
    struct Case {
        const char* text;
        std::vector<int> widths;
    };
    // A wrong count is not an error: the reader still reports success and leaves the header alone.
    const std::vector<Case> cases{
        {"100,200,300,400,", {100, 200, 300, 400}},
        {"100,200,300,400", {100, 200, 300, 400}},      // the last part needs no comma
        {"5,20000,10,10000,", {10, 10000, 10, 10000}},  // kept within the column limits
        {"1,2,3,", kDesign},
        {"1,2,3,4,5,", kDesign},
        {"1,,2,", kDesign},  // three lines, the middle one empty
        {"", kDesign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int column = 0; column < 4; ++column)
            header.resizeSection(column, kDesign.at(static_cast<std::size_t>(column)));
        EXPECT_TRUE(StringToColumnWidths(header, c.text));
        EXPECT_EQ(Widths(), c.widths);
    }
}

TEST_F(ColumnWidthsTest, APartThatIsNoNumberStopsTheReadingThere)
{
    struct Case {
        const char* text;
        const char* error;
        std::vector<int> widths;  // the parts before the bad one are applied
    };
    // In "100,200,,400," the empty third part stops the reading, so 100 and 200 are applied while
    // the last two columns keep 120 and 450. A number too big for an int is an error, not a width
    // to be cut to the limit.
    const std::vector<Case> cases{
        {"100,abc,300,400,", "'abc' ist kein gültiger Integerwert.", {100, 85, 120, 450}},
        {"100,200,,400,", "'' ist kein gültiger Integerwert.", {100, 200, 120, 450}},
        {"100, 200,300,400,", "' 200' ist kein gültiger Integerwert.", {100, 85, 120, 450}},
        {"99999999999,1,2,3,", "'99999999999' ist kein gültiger Integerwert.", kDesign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int column = 0; column < 4; ++column)
            header.resizeSection(column, kDesign.at(static_cast<std::size_t>(column)));
        EXPECT_EQ(ProblemOf(StringToColumnWidths(header, c.text)), c.error);
        EXPECT_EQ(Widths(), c.widths);
    }
}

TEST(SummaryMarks, ZeroUnmarksOtherCharactersLeaveTheMarkAndAWrongLengthChangesNothing)
{
    TOptionsForm options(nullptr);
    QListWidget& list = *options.ExportSummary;
    EXPECT_EQ(SummaryMarksToString(list), "1111111");

    // Six characters, then eight, for seven items: the 0 in each would unmark the second item if
    // the length were not checked first.
    StringToSummaryMarks(list, "101111");
    EXPECT_EQ(SummaryMarksToString(list), "1111111");
    StringToSummaryMarks(list, "10111111");
    EXPECT_EQ(SummaryMarksToString(list), "1111111");

    StringToSummaryMarks(list, "1011111");
    EXPECT_EQ(list.item(1)->text(), "Dauer");
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(SummaryMarksToString(list), "1011111");

    // A "1" marks nothing that is unmarked; only "0" acts.
    StringToSummaryMarks(list, "1x1?0 1");
    // The list stood at 1011111. Only the fifth character is a 0, so that item loses its mark, and
    // x, ? and the space change nothing.
    EXPECT_EQ(SummaryMarksToString(list), "1011011");
}

}  // namespace
}  // namespace zwirnel::test
