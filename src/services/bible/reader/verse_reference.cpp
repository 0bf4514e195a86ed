/*
 * Parses an interaction id strictly: any deviation from the form gives no reference.
 */
#include "services/bible/reader/verse_reference.h"

#include <QStringList>

namespace lectorio {

std::optional<VerseReference> VerseReference::fromInteractionId(const QString &id)
{
    // "john:3:16" gives john, 3, 16; "john:3" has two parts and "john:3:" an empty verse, so both
    // are refused.
    const QStringList parts = id.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0].isEmpty())
        return std::nullopt;
    bool chapterOk = false;
    bool verseOk = false;
    const int chapter = parts[1].toInt(&chapterOk);
    const int verse = parts[2].toInt(&verseOk);
    if (!chapterOk || !verseOk)
        return std::nullopt;
    return VerseReference{parts[0], chapter, verse};
}

} // namespace lectorio
