/*
 * Joins language, transliteration and gloss into one sentence for speech, leaving out the original
 * script.
 */
#include "features/living_scene/application/original_word.h"

namespace lectorio {

QString OriginalWord::semanticsLabel() const
{
    return (isHebrew ? QStringLiteral("Hebrew") : QStringLiteral("Greek")) + QStringLiteral(": ") + transliteration +
           QStringLiteral(", ") + gloss + QLatin1Char('.');
}

} // namespace lectorio
