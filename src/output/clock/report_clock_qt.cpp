#include "output/clock/report_clock_qt.h"
#include "output/clock/report_clock.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace zwirnel {

namespace {

// Qt has no separate setting for it, so it is read from the locale's own short time format:
// what stands between the hours and the minutes. ":" when that is no plain separator.
QString TimeSeparator(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    auto isHour = [](QChar c) { return c == u'h' || c == u'H'; };
    qsizetype pos = 0;
    while (pos < format.size() && !isHour(format[pos]))
        ++pos;
    while (pos < format.size() && isHour(format[pos]))
        ++pos;
    QString separator;
    while (pos < format.size() && format[pos] != u'm')
        separator += format[pos++];
    const bool plain =
        !separator.isEmpty() && pos < format.size() &&
        std::none_of(separator.begin(), separator.end(), [](QChar c) { return c.isLetter() || c == u'\''; });
    return plain ? separator : QStringLiteral(":");
}

}  // namespace

std::string LongDate(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.date(), QStringLiteral("dddd, dd. MMMM yyyy")).toStdString();
}

std::string LongTime(const QDateTime& moment, const QLocale& locale)
{
    const QString separator = QLatin1Char('\'') + TimeSeparator(locale) + QLatin1Char('\'');
    return locale
        .toString(moment.time(),
                  QStringLiteral("HH") + separator + QStringLiteral("mm") + separator + QStringLiteral("ss"))
        .toStdString();
}

ReportClock LocalReportClock()
{
    return {
        [] { return LongDate(QDateTime::currentDateTime(), QLocale::system()); },
        [] { return LongTime(QDateTime::currentDateTime(), QLocale::system()); },
    };
}

}  // namespace zwirnel
