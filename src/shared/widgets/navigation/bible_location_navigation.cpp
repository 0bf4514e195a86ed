/*
 * Turns a book, chapter and verse into a reader location and hands it to the router. A passage id
 * is looked up first and then takes the same path, so both ways in end in openBibleAt.
 */
#include "shared/widgets/navigation/bible_location_navigation.h"

#include "services/study/passage_study_source.h"
#include "shared/navigation/router.h"

namespace lectorio {

void openBibleAt(Router &router, const QString &bookId, int chapter, int verse, const BibleOpenOptions &options)
{
    router.go(bibleVerseLocation(bookId, chapter, verse, options));
}

void openBibleForPassage(Router &router, const PassageStudySource &study, const QString &passageId)
{
    const std::optional<BiblePassage> passage = study.getPassageById(passageId);
    if (!passage)
        return;
    openBibleAt(router, passageBookId(*passage), passage->reference.chapter, passage->reference.verseStart);
}

} // namespace lectorio
