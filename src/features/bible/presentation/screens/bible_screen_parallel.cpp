// Parallel reading: the second translation's verse beneath each verse tile.

#include "features/bible/presentation/screens/bible_screen.h"

#include "features/reader_core/application/parallel_chapters.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "services/bible/translation_availability.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/app/app_services.h"
#include "shared/state/connectivity_store.h"

namespace lectorio {

std::shared_ptr<const ParallelVerseRowData> BibleScreen::_parallelVerseRow(const QString &bookId, int chapter,
                                                                           const QString &second, int verse,
                                                                           double labelWidth,
                                                                           const QMap<int, BibleVerseData> *verses) const
{
    const ReadingPreferencesStore &prefs = _services.readingPreferencesStore();
    return std::make_shared<const ParallelVerseRowData>(parallelVerseRowData(
        {.translationId = second,
         .bookId = bookId,
         .chapter = chapter,
         .verse = verse,
         .fontFamily = prefs.fontFamily(),
         .readingSize = prefs.fontSize(),
         .labelWidth = labelWidth,
         .loadFailed = !verses && _model->parallel().hasFailed(ParallelChapterCache::keyFor(second, bookId, chapter)),
         .offline =
             !_services.connectivityStore().isOnline() && needsConnection(translationAvailability(second, nullptr))},
        verses, *_assembly));
}

} // namespace lectorio
