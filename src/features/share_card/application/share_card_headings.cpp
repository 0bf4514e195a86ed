/*
 * Gets the bare verse text by asking the heading service to split off the title, keeping the first
 * part of the pair and trimming it.
 */
#include "features/share_card/application/share_card_headings.h"

#include "services/bible/sidecars/bible_heading_service.h"

namespace lectorio {

QString stripShareCardHeading(const QString &text, const QString &bookId, int chapter, const QString &translationId,
                              int verse)
{
    return BibleHeadingService::instance().splitTitle(bookId, chapter, text, translationId, verse).first.trimmed();
}

} // namespace lectorio
