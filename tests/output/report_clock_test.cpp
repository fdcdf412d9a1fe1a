#include "output/clock/report_clock_qt.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace zwirnel {
namespace {

TEST(ReportClock, UsesTheNamesAndTimeSeparatorOfTheLocale)
{
    const QDateTime moment(QDate(2010, 3, 3), QTime(9, 5, 7));
    EXPECT_EQ(LongDate(moment, QLocale(QLocale::German)), "Mittwoch, 03. M\xC3\xA4rz 2010");
    EXPECT_EQ(LongTime(moment, QLocale(QLocale::German)), "09:05:07");
    EXPECT_EQ(LongDate(moment, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Wednesday, 03. March 2010");
    // Afternoon hours stay on the 24-hour clock even where the locale shows AM and PM.
    const QDateTime afternoon(QDate(2010, 3, 3), QTime(21, 5, 7));
    EXPECT_EQ(LongTime(afternoon, QLocale(QLocale::English, QLocale::UnitedStates)), "21:05:07");
    EXPECT_EQ(LongTime(afternoon, QLocale(QLocale::Finnish)), "21.05.07");
}

}  // namespace
}  // namespace zwirnel
