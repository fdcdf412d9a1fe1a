/*
 * Checks the text and number forms in which column widths, summary marks and colors are stored, in
 * both directions. Reading widths can stop halfway, so it returns what was read so far together
 * with the problem; marks and colors are read without an error, and what does not fit is passed
 * over.
 */
#include "output/settings/settings_codecs.h"
#include "support/problem_of.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zwirnel::test {
namespace {

TEST(ColumnWidthsText, EveryWidthIsFollowedByAComma)
{
    EXPECT_EQ(ColumnWidthsToText({310, 85, 120, 450}), "310,85,120,450,");
    EXPECT_EQ(ColumnWidthsToText({}), "");
}

TEST(ColumnWidthsText, GivesAWidthPerColumnOrNoneAndStopsAtAPartThatIsNoNumber)
{
    struct Case {
        const char* text;
        std::vector<int> widths;
        std::optional<std::string> error;
    };
    // The parts are counted before they are read. "1,,2," has three instead of four and gives
    // nothing, without an error; "1,,2,3," has four, so reading starts, keeps 1 and stops at the
    // empty second part.
    const std::vector<Case> cases{
        {"100,200,300,400,", {100, 200, 300, 400}, std::nullopt},
        {"100,200,300,400", {100, 200, 300, 400}, std::nullopt},
        {"1\r2\n3\r\n4", {1, 2, 3, 4}, std::nullopt},         // line ends divide as commas do
        {"5,20000,-3,+7,", {5, 20000, -3, 7}, std::nullopt},  // the list applies its own limits
        {"1,2,3,", {}, std::nullopt},
        {"1,2,3,4,5,", {}, std::nullopt},
        {"1,,2,", {}, std::nullopt},  // three lines, the middle one empty
        {"", {}, std::nullopt},
        {"1,,2,3,", {1}, "'' ist kein gültiger Integerwert."},
        {"100,abc,300,400,", {100}, "'abc' ist kein gültiger Integerwert."},
        {"2147483648,1,2,3,", {}, "'2147483648' ist kein gültiger Integerwert."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PartialRead<std::vector<int>> widths = TextToColumnWidths(c.text, 4);
        EXPECT_EQ(widths.Read, c.widths);
        EXPECT_EQ(ProblemOf(widths.Complete), c.error);
    }
}

TEST(SummaryMarksText, OnlyAZeroUnmarksAndOnlyInATextAsLongAsTheList)
{
    EXPECT_EQ(SummaryMarksToText({true, false, true, true, false, true, true}), "1011011");
    EXPECT_EQ(UnmarkedSummaryItems("1011011", 7), (std::vector<int>{1, 4}));
    // Seven characters, of which just the one at index 4 is a zero. Six or eight zeros unmark
    // nothing.
    EXPECT_EQ(UnmarkedSummaryItems("1x1?0 1", 7), std::vector<int>{4});
    EXPECT_EQ(UnmarkedSummaryItems("000000", 7), std::vector<int>{});
    EXPECT_EQ(UnmarkedSummaryItems("00000000", 7), std::vector<int>{});
}

TEST(ColorValue, RedIsTheLowestByteAndTheHighestIsNotRead)
{
    EXPECT_EQ(RgbToValue({1, 2, 3}), 0x030201);
    EXPECT_EQ(RgbToValue({170, 0, 0}), 170);
    // 8421504 is 0x808080, so each part is 0x80 = 128.
    EXPECT_EQ(ValueToRgb(8421504), (Rgb{128, 128, 128}));
    EXPECT_EQ(ValueToRgb(0x7F0000AA), (Rgb{170, 0, 0}));
    EXPECT_EQ(ValueToRgb(-1), (Rgb{255, 255, 255}));  // a registry number read back as signed
}

}  // namespace
}  // namespace zwirnel::test
