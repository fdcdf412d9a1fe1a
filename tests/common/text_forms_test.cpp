#include "common/text_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zwirnel {
namespace {

struct SizeCase {
    std::int64_t size;
    std::string germanText;  // written with ','; other separators are substituted in
};

std::string WithSeparator(std::string text, char separator)
{
    for (char& c : text) {
        if (c == ',') {
            c = separator;
        }
    }
    return text;
}

TEST(FormatSizeTest, FormatsEachUnitWithRoundingAtTheBoundaries)
{
    const std::vector<SizeCase> cases = {
        {-1, ""},
        {0, "0 Byte"},
        {1, "1 Byte"},
        {1023, "1023 Byte"},
        {1024, "1,00 KB"},
        {1056, "1,03 KB"},
        {1536, "1,50 KB"},
        {999'999, "976,56 KB"},
        {1'048'570, "1023,99 KB"},
        {1'048'571, "1024,00 KB"},
        // One division leaves 10,239,990 ten-thousandths: below the threshold, stays in KB.
        {1'048'575, "1024,00 KB"},
        {1'048'576, "1,00 MB"},
        {123'456'789, "117,74 MB"},
        // Two exact halves with odd quotients, both rounded up to the even neighbour; rounding
        // halves down would show 1,10 MB.
        {1'158'624, "1,11 MB"},
        // The second division rounds up to exactly 1024 MB, which moves on to GB.
        {1'073'741'823, "1,00 GB"},
        {1'000'000'000'000, "931,32 GB"},
        {5'368'709'120, "5,00 GB"},
        {1'099'511'627'776, "1,000 TB"},
        {1'234'567'890'123, "1,123 TB"},
        // Exact halves in three successive divisions: odd quotients round up twice, then the
        // even 10004 stays, where rounding every half up would show 1,001 TB.
        {1'100'006'354'269, "1,000 TB"},
        {922'337'203'685'477, "838,861 TB"},
        // Too large to hold in ten-thousandths: no text rather than an overflowed one.
        {922'337'203'685'478, ""},
        {INT64_MAX, ""},
    };
    for (const char separator : {',', '.'}) {
        for (const SizeCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "size " << c.size << ", separator '" << separator << "'");
            EXPECT_EQ(FormatSize(c.size, separator), WithSeparator(c.germanText, separator));
        }
    }
}

TEST(FormatSizeTest, UsesTheUserSeparatorByDefault)
{
    EXPECT_EQ(FormatSize(1536), FormatSize(1536, UserDecimalSeparator()));
}

TEST(FormatCountTest, GroupsDigitsInThreesWithDots)
{
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {65'535, "65.535"},
        {1'234'567, "1.234.567"},
        {2'147'483'647, "2.147.483.647"},
        {INT64_MAX, "9.223.372.036.854.775.807"},
        // The sign is not a digit: no dot may follow it.
        {-123, "-123"},
        {-1234, "-1.234"},
        {INT64_MIN, "-9.223.372.036.854.775.808"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "value " << value);
        EXPECT_EQ(FormatCount(value), expected);
    }
}

TEST(FormatDurationTest, ShowsUncappedHoursMinutesSeconds)
{
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {-1, ""},
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3599, "00:59:59"},
        {3661, "01:01:01"},
        {86'399, "23:59:59"},
        {86'400, "24:00:00"},
        {360'000, "100:00:00"},
        {INT32_MAX, "596523:14:07"},
    };
    for (const auto& [seconds, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "seconds " << seconds);
        EXPECT_EQ(FormatDuration(seconds), expected);
    }
}

}  // namespace
}  // namespace zwirnel
