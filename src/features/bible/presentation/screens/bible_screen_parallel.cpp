// Parallel reading: the second translation's verse beneath each verse tile,
// paired through the versification table, not by number.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/parallel_chapters.h"
#include "features/reader_core/application/reader_marks/reader_verse_marks.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "services/bible/translation_availability.h"
#include "services/bible/versification.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/state/connectivity_store.h"

#include <algorithm>

namespace lectorio {

// Gives the chapters of the second translation that one chapter needs, in ascending order, without
// repeats and with the chapter's own number always among them. If verse 1 of chapter 10 maps to 10
// and its last verse to 11, the list grows to 10, 10, 11 and comes out as 10, 11.
QList<int> BibleScreen::_parallelChapters(const QString &translationId, const QString &second, const QString &bookId,
                                          int chapter) const
{
    // The table moves whole runs of verses: the first and last verse name every chapter between.
    const QList<BibleVerseData> &verses = _model->verses();
    // The last verse is known only for the loaded chapter. For another one this falls back to 1,
    // so verse 1 is looked up twice and the repeat is removed below.
    const int last = _model->chapter() == chapter && !verses.isEmpty() ? verses.constLast().number : 1;
    QList<int> chapters{chapter};
    for (const int verse : {1, last})
        for (const VersePlace &place : Versification::counterparts(translationId, second, bookId, {chapter, verse}))
            chapters << place.chapter;
    std::sort(chapters.begin(), chapters.end());
    chapters.erase(std::unique(chapters.begin(), chapters.end()), chapters.end());
    return chapters;
}

// Looks up the verse's counterparts in the second translation, then maps each one back to see
// whether this verse is the one to show it. A place that is skipped leaves shownWith set, so a row
// may have no places of its own.
std::shared_ptr<const ParallelVerseRowData> BibleScreen::_parallelVerseRow(const QString &bookId, int chapter,
                                                                           const QString &translationId,
                                                                           const QString &second, int verse,
                                                                           VersePart part, double labelWidth) const
{
    ParallelChapterCache &cache = _model->parallel();
    const VersePlace here{chapter, verse, part};
    QList<VersePlace> places;
    int shownWith = 0;
    bool failed = false;
    for (const VersePlace &place : Versification::counterparts(translationId, second, bookId, here)) {
        // A verse the reading text holds earlier as well is shown under that one.
        const QList<VersePlace> back = Versification::counterparts(second, translationId, bookId, place);
        // If verses 3 and 4 both map to the second text's verse 3, mapping back gives 3 first:
        // verse 3 keeps the place, while verse 4 skips it and gets shownWith 3. The pair compares
        // the chapter before the verse, so 3:22 counts as earlier than 4:1.
        if (!back.isEmpty() && std::pair(back.front().chapter, back.front().verse) < std::pair(chapter, verse)) {
            shownWith = back.front().verse;
            continue;
        }
        places << place;
        // One failed chapter marks the whole row as failed, even when its other places have
        // loaded.
        failed = failed || cache.hasFailed(ParallelChapterCache::keyFor(second, bookId, place.chapter));
    }
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    // The chapter lookup captures second and bookId by reference, so it is good only while this
    // call runs. The marks callback holds its own copy of _verseMarks. Being offline is reported
    // only for a translation that needs a connection, so one that can be read without it shows no
    // such notice.
    return std::make_shared<const ParallelVerseRowData>(parallelVerseRowData(
        {.translationId = second,
         .bookId = bookId,
         .chapter = chapter,
         .verse = verse,
         .places = places,
         .shownWith = shownWith,
         .fontFamily = prefs.fontFamily(),
         .readingSize = prefs.fontSize(),
         .labelWidth = labelWidth,
         .loadFailed = failed,
         .offline =
             !_services.connectivityStore().isOnline() && needsConnection(translationAvailability(second, nullptr))},
        [&cache, &second, &bookId](int at) { return cache.versesFor(second, bookId, at); }, *_assembly,
        [marks = _verseMarks](const VerseTextSource &verse, const QList<VerseInteractiveToken> &tokens, int count) {
            return marks->_verseMarkDecorations(verse.bookId, verse.chapter, tokens, verse.translationId, verse.verse,
                                                count);
        }));
}

} // namespace lectorio
