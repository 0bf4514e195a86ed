/*
 * Writes amounts, counts, windows and billing dates as short English text. The cycle functions
 * build on one another: the range and reset texts use the cycle day, which converts to UTC and
 * passes the date to the month-day form.
 */
#include "features/admin/application/admin_billing_format.h"

#include <array>

namespace lectorio {

QString formatUsd(double amount)
{
    // 0.5 gives "$0.5000" and 1 gives "$1.00".
    return QLatin1Char('$') + QString::number(amount, 'f', amount >= 1 ? 2 : 4);
}

QString formatUnits(qint64 count)
{
    // Millions are tested first because they would also pass the thousands test: 2,300,000 is
    // "2.3M", 1,500 is "1.5k".
    if (count >= 1'000'000)
        return QString::number(double(count) / 1'000'000, 'f', 1) + QLatin1Char('M');
    if (count >= 1'000)
        return QString::number(double(count) / 1'000, 'f', 1) + QLatin1Char('k');
    return QString::number(count);
}

QString formatWindowLabel(qint64 hours)
{
    // Integer division drops the odd hours, so 47 hours read "1d".
    if (hours > 24)
        return QString::number(hours / 24) + QLatin1Char('d');
    return QString::number(hours) + QLatin1Char('h');
}

QString formatMonthDay(const QDate &date)
{
    // English months whatever the system locale.
    static constexpr std::array<const char *, 12> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An invalid date has month 0, which would index outside the table.
    if (!date.isValid())
        return {};
    return QLatin1String(months[std::size_t(date.month() - 1)]) + QLatin1Char(' ') + QString::number(date.day());
}

QString formatCycleDay(const QDateTime &moment)
{
    // The conversion comes before taking the date: 23:30 on Jan 4 at UTC-5 is "Jan 5".
    return formatMonthDay(moment.toUTC().date());
}

QString formatCycleRange(const QDateTime &start, const QDateTime &end)
{
    return formatCycleDay(start) + QStringLiteral(" \u2013 ") + formatCycleDay(end);
}

QString formatCycleReset(const QDateTime &end, const QDateTime &now)
{
    const qint64 minutes = now.msecsTo(end) / 60'000;
    // Rounded up: a part day left counts as a day.
    const qint64 days = minutes > 0 ? (minutes + 1439) / 1440 : 0;
    // 1 minute left gives 1440 / 1440 = 1 day and 1441 minutes give 2. Less than a whole minute,
    // or an end already past, gives 0.
    if (days == 0)
        return QStringLiteral("resets today");
    const QString left = days == 1 ? QStringLiteral("1 day left") : QString::number(days) + QStringLiteral(" days left");
    return QStringLiteral("Resets ") + formatCycleDay(end) + QStringLiteral(" \u00b7 ") + left;
}

} // namespace lectorio
