#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

namespace lectorio {

// Small-capital runs per translation, book, chapter and verse, from side-cars,
// online chapters and licensed books.
class BibleSmallCapsService final {
public:
    static BibleSmallCapsService &instance();

    // Verse → runs from an object keyed by verse numbers; never throws.
    [[nodiscard]] static VerseMarks<SmallCapsRun> parseWire(const Json &value);

    void setOnlineChapter(const QString &bookId, int chapter, const VerseMarks<SmallCapsRun> &smallCaps,
                          const QString &translationId);
    // Replaces everything held for the translation.
    void setEdition(const QString &translationId, const BookMarks<SmallCapsRun> &smallCaps);

    [[nodiscard]] const QList<SmallCapsRun> &runsFor(const QString &bookId, int chapter,
                                                     const QString &translationId, int verse) const;

private:
    QHash<QString, BookMarks<SmallCapsRun>> _runs;
};

} // namespace lectorio
