#include "output/clock/report_clock_win32.h"
#include "output/clock/report_clock.h"

#include <algorithm>
#include <string_view>

namespace zwirnel {

namespace {

// Day and month names are proper text, so plain UTF-8 does; no name of a file passes here.
std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                          nullptr, nullptr);
    return narrow;
}

// Asks `fill` for the size first, then for the text; empty when the system cannot give it.
template <typename Fill>
std::wstring SystemText(Fill fill)
{
    std::wstring text(static_cast<std::size_t>(std::max(fill(nullptr, 0), 0)), L'\0');
    if (text.empty() || fill(text.data(), static_cast<int>(text.size())) == 0)
        return {};
    text.pop_back();  // the terminating zero
    return text;
}

// The separator as a quoted literal of a time picture, in which a quote is written twice.
std::wstring QuotedSeparator(const wchar_t* locale)
{
    std::wstring separator = SystemText(
        [&](wchar_t* out, int size) { return ::GetLocaleInfoEx(locale, LOCALE_STIME, out, size); });
    if (separator.empty())
        separator = L":";
    std::wstring quoted = L"'";
    for (const wchar_t c : separator)
        quoted += c == L'\'' ? std::wstring(L"''") : std::wstring(1, c);
    return quoted + L"'";
}

SYSTEMTIME Now()
{
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return now;
}

}  // namespace

std::string LongDate(const SYSTEMTIME& moment, const wchar_t* locale)
{
    return Utf8(SystemText([&](wchar_t* out, int size) {
        return ::GetDateFormatEx(locale, 0, &moment, L"dddd', 'dd'. 'MMMM yyyy", out, size, nullptr);
    }));
}

std::string LongTime(const SYSTEMTIME& moment, const wchar_t* locale)
{
    const std::wstring separator = QuotedSeparator(locale);
    const std::wstring picture = L"HH" + separator + L"mm" + separator + L"ss";
    return Utf8(SystemText([&](wchar_t* out, int size) {
        return ::GetTimeFormatEx(locale, 0, &moment, picture.c_str(), out, size);
    }));
}

ReportClock LocalReportClock()
{
    return {
        [] { return LongDate(Now(), LOCALE_NAME_USER_DEFAULT); },
        [] { return LongTime(Now(), LOCALE_NAME_USER_DEFAULT); },
    };
}

}  // namespace zwirnel
