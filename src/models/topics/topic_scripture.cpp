/*
 * Builds the text shown for a verse, with the citation resting on the book label.
 */
#include "models/topics/topic_scripture.h"

#include <QStringList>

namespace lectorio {

QString TopicVerseRef::bookLabel() const
{
    QStringList parts = bookId.split(QLatin1Char('-'));
    // Empty parts, as from a doubled hyphen, are skipped because part[0] needs a character.
    for (QString &part : parts)
        if (!part.isEmpty() && part != QLatin1String("of"))
            part[0] = part[0].toUpper();
    return parts.join(QLatin1Char(' '));
}

QString TopicVerseRef::citation() const
{
    return bookLabel() + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

} // namespace lectorio
