/*
 * Formats a millisecond timestamp in local time, in a fixed day-first pattern.
 */
#include "common/shell/date_text.h"

#include <QDateTime>

namespace zwirnel {

QString DateText(std::int64_t milliseconds)
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(milliseconds);
    return when.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
}

}  // namespace zwirnel
