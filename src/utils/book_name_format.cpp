/*
 * Builds display names by splitting an id at its hyphens, fixing the case of each part and joining
 * them with spaces.
 */
#include "utils/book_name_format.h"

#include <QStringList>

namespace lectorio {

QString formatBookName(const QString &bookId)
{
    QStringList parts = bookId.split(QLatin1Char('-'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString &part = parts[i];
        // Skipping empty parts also keeps front() from being called on an empty string.
        if (part.isEmpty() || part.front().isDigit())
            continue;
        if (i > 0 && part.compare(QLatin1String("of"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("of");
        else
            part = part.left(1).toUpper() + part.mid(1).toLower();
    }
    return parts.join(QLatin1Char(' '));
}

// Changes first letters only, with no exception for "of": "song-of-songs" gives "Song Of Songs".
QString capitalizedBookName(const QString &bookId)
{
    QStringList parts = bookId.split(QLatin1Char('-'));
    for (QString &part : parts)
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

} // namespace lectorio
