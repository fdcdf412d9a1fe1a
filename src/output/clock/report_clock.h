#pragma once

#include "output/html_report.h"

#include <string>

class QDateTime;
class QLocale;

namespace zwirnel {

// The report's clock: the current local date and time in the user's regional settings.
ReportClock LocalReportClock();

// "dddd, dd. MMMM yyyy" with the day and month names of `locale` (UTF-8).
std::string LongDate(const QDateTime& moment, const QLocale& locale);
// Hours of the 24-hour clock, minutes and seconds, two digits each, joined by the time
// separator of `locale`.
std::string LongTime(const QDateTime& moment, const QLocale& locale);

}  // namespace zwirnel
