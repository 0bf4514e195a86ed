/*
 * Hands one online chapter's layout marks to four process-wide stores, each call keyed by book,
 * chapter and translation. Nothing is kept or checked here. Empty lists are passed on as they are,
 * so a chapter without marks reaches the stores too.
 */
#include "services/bible/online/online_chapter_marks.h"

#include "services/bible/sidecars/bible_heading_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"

namespace lectorio {

void recordOnlineChapterMarks(const QString &bookId, int chapter, bool linesComplete,
                              const VerseMarks<QString> &headings, const VerseMarks<PoeticLine> &lines,
                              const QList<int> &paragraphs, const QList<int> &poetry,
                              const VerseMarks<QuotationRange> &quotes, const VerseMarks<SmallCapsRun> &smallCaps,
                              const QString &translationId)
{
    // Paragraphs, poetic lines and poetry go in one call, and linesComplete goes with them alone.
    BibleParagraphService::instance().setOnlineChapter(bookId, chapter, linesComplete, paragraphs, lines, poetry,
                                                       translationId);
    BibleQuotationService::instance().setOnlineChapter(bookId, chapter, quotes, translationId);
    BibleSmallCapsService::instance().setOnlineChapter(bookId, chapter, smallCaps, translationId);
    BibleHeadingService::instance().setOnlineChapter(bookId, chapter, headings, translationId);
}

} // namespace lectorio
