/*
 * Turns billing figures into the short sentences the dashboard and its cards show. The functions
 * keep no state, and times and the clock format come from the system locale.
 */
#include "features/admin/presentation/widgets/admin_billing_lines.h"

#include "features/admin/application/admin_billing_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace lectorio {

QString adminShortTime(const QDateTime &moment)
{
    // Some system locales' short form still carries seconds: hour and minute only.
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // Drops the seconds with the separator before them: "HH:mm:ss" becomes "HH:mm", and "h:mm:ss
    // AP" keeps its AP.
    format.remove(QRegularExpression(QStringLiteral("[:.]ss?")));
    return QLocale::system().toString(moment.toLocalTime().time(), format);
}

std::optional<QString> adminSubscriptionsLine(double subscriptionsUsd)
{
    // Written as a negated comparison so that a NaN also gives no line.
    if (!(subscriptionsUsd > 0))
        return std::nullopt;
    return QStringLiteral("+ $%1/mo subscriptions").arg(qint64(std::llround(subscriptionsUsd)));
}

QString adminWindowLine(qint64 hours, const QDateTime &generatedAt)
{
    const QString time = adminShortTime(generatedAt);
    if (hours == 1)
        return QStringLiteral("Last 60 min · day-metered vendors show today (UTC) · updated %1").arg(time);
    if (hours == 24)
        return QStringLiteral("Today so far (UTC) · updated %1").arg(time);
    // Whole days by integer division: 168 hours read as "Last 7 days".
    return QStringLiteral("Last %1 days · updated %2").arg(hours / 24).arg(time);
}

QString adminSpendText(double spendUsd) { return spendUsd > 0 ? formatUsd(spendUsd) : QStringLiteral("—"); }

QString adminUnitsText(qint64 units, const QString &unitLabel)
{
    // Both values go in with one arg call, so a "%1" inside the label would not be replaced.
    return QStringLiteral("%1 %2").arg(formatUnits(units), unitLabel);
}

QString adminHealthLine(const VendorHealth &health)
{
    QStringList parts{QStringLiteral("%1 calls").arg(health.requests)};
    if (health.avgLatencyMs)
        parts << QStringLiteral("%1ms avg").arg(*health.avgLatencyMs);
    // errorRate is a share, not a percentage: 0.333 is shown as 33.3%.
    if (health.errors != 0)
        parts << QStringLiteral("%1 failed (%2%)").arg(health.errors).arg(health.errorRate * 100, 0, 'f', 1);
    else
        parts << QStringLiteral("no errors");
    return parts.join(QStringLiteral(" · "));
}

QString adminBreakdownAmount(double usd)
{
    // Four decimals keep small costs readable: 0.004 would be "$0.00" with two.
    return QStringLiteral("$%1").arg(usd, 0, 'f', usd >= 1 ? 2 : 4);
}

} // namespace lectorio
