/*
 * Joins a chapter's coordinates into one key; case is ignored in the translation id only.
 */
#include "services/bible/sidecars/bible_chapter_marks.h"

namespace lectorio {

QString chapterMarksKey(const QString &translationId, const QString &bookId, int chapter)
{
    return translationId.toLower() + QLatin1Char('|') + bookId + QLatin1Char('|') + QString::number(chapter);
}

} // namespace lectorio
