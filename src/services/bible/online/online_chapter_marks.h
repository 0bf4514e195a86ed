#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"

#include <QStringList>

namespace lectorio {

// Records one chapter's marks in the paragraph, quotation, small-caps and
// heading stores, in that order, replacing what the chapter had.
void recordOnlineChapterMarks(const QString &bookId, int chapter, bool linesComplete,
                              const VerseMarks<QString> &headings, const VerseMarks<PoeticLine> &lines,
                              const QList<int> &paragraphs, const QList<int> &poetry,
                              const VerseMarks<QuotationRange> &quotes, const VerseMarks<SmallCapsRun> &smallCaps,
                              const QString &translationId);

} // namespace lectorio
