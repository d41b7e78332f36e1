/*
 * Builds each text from a single reading of the local clock, and durations by integer division.
 * Separate calls for the date and the time may fall on either side of midnight, whereas the
 * combined text cannot.
 */
#include "foundation/core/date_time_text.h"

#include <QCalendar>
#include <QDateTime>
#include <QString>

namespace kelvora {
namespace {

// The format overload of toString uses the C locale, so the digits stay ASCII.
std::string nowText(const QString& format)
{
    return QDateTime::currentDateTime().toString(format, QCalendar()).toStdString();
}

} // namespace

std::string currentDateTimeText()
{
    return nowText(QStringLiteral("yyyy-MM-dd hh:mm"));
}

std::string currentDateText()
{
    return nowText(QStringLiteral("yyyy-MM-dd"));
}

std::string currentTimeText()
{
    return nowText(QStringLiteral("hh:mm"));
}

// For 7384 the hours are 2 and the remainder 184 gives 3 minutes and 4 seconds: "2h:03m:04s".
std::string formatDuration(std::int64_t seconds)
{
    const qlonglong hours = seconds / 3600;
    const qlonglong minutes = (seconds % 3600) / 60;
    const qlonglong rest = (seconds % 3600) % 60;
    return QStringLiteral("%1h:%2m:%3s")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'))
        .toStdString();
}

} // namespace kelvora
