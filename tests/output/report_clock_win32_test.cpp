#include "output/clock/report_clock_win32.h"

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

SYSTEMTIME At(WORD hour)
{
    SYSTEMTIME moment{};
    moment.wYear = 2010;
    moment.wMonth = 3;
    moment.wDayOfWeek = 3;
    moment.wDay = 3;
    moment.wHour = hour;
    moment.wMinute = 5;
    moment.wSecond = 7;
    return moment;
}

TEST(ReportClock, UsesTheNamesAndTimeSeparatorOfTheLocale)
{
    EXPECT_EQ(LongDate(At(9), L"de-DE"), "Mittwoch, 03. M\xC3\xA4rz 2010");
    EXPECT_EQ(LongTime(At(9), L"de-DE"), "09:05:07");
    EXPECT_EQ(LongDate(At(9), L"en-US"), "Wednesday, 03. March 2010");
    // Afternoon hours stay on the 24-hour clock even where the locale shows AM and PM.
    EXPECT_EQ(LongTime(At(21), L"en-US"), "21:05:07");
    EXPECT_EQ(LongTime(At(21), L"fi-FI"), "21.05.07");
}

}  // namespace
}  // namespace zwirnel
