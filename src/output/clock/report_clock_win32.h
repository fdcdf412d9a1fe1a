#pragma once

#include <windows.h>

#include <string>

// The report's date and time forms from the Windows regional settings of `locale` (a locale
// name such as L"de-DE", or LOCALE_NAME_USER_DEFAULT for the user's own).
namespace zwirnel {

// "dddd, dd. MMMM yyyy" with the day and month names of `locale` (UTF-8).
std::string LongDate(const SYSTEMTIME& moment, const wchar_t* locale);
// Hours of the 24-hour clock, minutes and seconds, two digits each, joined by the time
// separator of `locale`.
std::string LongTime(const SYSTEMTIME& moment, const wchar_t* locale);

}  // namespace zwirnel
