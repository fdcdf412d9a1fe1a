#pragma once

#include <string>

class QDateTime;
class QLocale;

// The report's date and time forms from Qt's locale data, as Linux has no other.
namespace zwirnel {

// "dddd, dd. MMMM yyyy" with the day and month names of `locale` (UTF-8).
std::string LongDate(const QDateTime& moment, const QLocale& locale);
// Hours of the 24-hour clock, minutes and seconds, two digits each, joined by the time
// separator of `locale`.
std::string LongTime(const QDateTime& moment, const QLocale& locale);

}  // namespace zwirnel
