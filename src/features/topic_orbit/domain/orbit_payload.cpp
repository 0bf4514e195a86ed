/*
 * Derives short display texts from letter and verse payloads, with fallbacks for missing authors
 * and years.
 */
#include "features/topic_orbit/domain/orbit_payload.h"

namespace lectorio {

QString OrbitLetterPayload::shortAuthor() const
{
    const QString name = author.value_or(QString()).trimmed();
    if (name.isEmpty())
        return QStringLiteral("Letter");
    // Tested before " of ", so a name holding both stays whole.
    if (name.contains(QLatin1String(" the ")))
        return name;
    // "Clement of Rome" finds " of " at 7 and gives "Clement"; "John Calvin" falls through to
    // "Calvin".
    if (const qsizetype of = name.indexOf(QLatin1String(" of ")); of >= 1)
        return name.left(of);
    return name.split(QLatin1Char(' ')).constLast();
}

QString OrbitLetterPayload::yearLabel() const
{
    if (!year)
        return {};
    if (*year >= 1000)
        return QString::number(*year);
    return QStringLiteral("AD ") + QString::number(*year);
}

QString OrbitVersePayload::reference() const
{
    return QStringLiteral("%1 %2:%3").arg(bookLabel).arg(chapter).arg(verse);
}

} // namespace lectorio
