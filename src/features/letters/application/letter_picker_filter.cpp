/*
 * Narrows the picker's letters by tradition and text, and builds the tradition choices and the
 * line shown for each letter. The functions keep no state and preserve the order of the list they
 * are given.
 */
#include "features/letters/application/letter_picker_filter.h"

namespace lectorio {

QList<Letter> letterPickerMatches(const QList<Letter> &letters, const QString &query, const QSet<QString> &traditions)
{
    // A query of blanks alone trims to empty and so filters nothing.
    const QString needle = query.trimmed().toLower();
    QList<Letter> matching;
    for (const Letter &letter : letters) {
        if (!traditions.isEmpty() && !traditions.contains(letter.tradition))
            continue;
        // The query is matched as one piece within a single field, so words split between title
        // and author don't match.
        if (!needle.isEmpty() && !letter.title.toLower().contains(needle) && !letter.author.toLower().contains(needle))
            continue;
        matching.append(letter);
    }
    return matching;
}

QStringList letterPickerTraditions(const QList<Letter> &letters)
{
    QStringList traditions;
    for (const Letter &letter : letters)
        if (!traditions.contains(letter.tradition))
            traditions.append(letter.tradition);
    return traditions;
}

QString letterPickerMetaLine(const Letter &letter)
{
    QStringList parts{letter.author};
    if (letter.yearWritten)
        parts.append(QString::number(*letter.yearWritten));
    parts.append(letter.tradition);
    return parts.join(QStringLiteral(" · "));
}

} // namespace lectorio
