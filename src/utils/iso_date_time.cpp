/*
 * Turns moments into ISO 8601 text and back, keeping just two kinds of time: local without a
 * suffix and UTC with "Z".
 */
#include "utils/iso_date_time.h"

#include <QTimeZone>

namespace lectorio {

QString toIso8601String(const QDateTime &moment)
{
    // A moment with an offset or a named zone counts as not local, so it is shifted to UTC before
    // the "Z" is added.
    const bool utc = moment.timeSpec() != Qt::LocalTime;
    const QDateTime shown = utc ? moment.toUTC() : moment;
    QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (utc)
        text += QLatin1Char('Z');
    return text;
}

std::optional<QDateTime> parseIso8601(const QString &text)
{
    const QDateTime moment = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    if (moment.timeSpec() == Qt::LocalTime)
        return moment;
    return moment.toUTC();
}

} // namespace lectorio
