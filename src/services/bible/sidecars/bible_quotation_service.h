#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

namespace lectorio {

// Quoted-speech word ranges per translation, book, chapter and verse; they
// arrive only with online chapters.
class BibleQuotationService final {
public:
    static BibleQuotationService &instance();

    // Verse → ranges from an object keyed by verse numbers; never throws.
    [[nodiscard]] static VerseMarks<QuotationRange> parseWire(const Json &value);

    void setOnlineChapter(const QString &bookId, int chapter, const VerseMarks<QuotationRange> &quotes,
                          const QString &translationId);

    [[nodiscard]] const QList<QuotationRange> &quotedWords(const QString &bookId, int chapter,
                                                           const QString &translationId, int verse) const;

private:
    QHash<QString, BookMarks<QuotationRange>> _quotes;
};

} // namespace lectorio
