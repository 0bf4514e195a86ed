/*
 * Copies the controller's search state and the caller's field text into one value. Its members are
 * held by value, so chips and rows filled from one snapshot agree with each other, and a new
 * snapshot is needed after each change.
 */
#include "features/bible_search/presentation/widgets/bible_search_snapshot.h"

namespace lectorio {

BibleSearchSnapshot BibleSearchSnapshot::of(const BibleSearchController &controller, const QString &fieldText)
{
    BibleSearchSnapshot s;
    s.translationId = controller.translationId();
    s.mode = controller.mode();
    s.status = controller.status();
    s.fieldText = fieldText;
    s.query = controller.query();
    s.scope = controller.scope();
    s.book = controller.book();
    s.phraseOnly = controller.phraseOnly();
    s.reference = controller.reference();
    s.missingChapter = controller.missingChapter();
    s.hits = controller.hits();
    s.total = controller.total();
    s.hasMore = controller.hasMore();
    s.loadingMore = controller.loadingMore();
    s.loadMoreFailed = controller.loadMoreFailed();
    s.perBook = controller.perBook();
    s.unavailable = controller.unavailable();
    s.scopeCounts = controller.scopeCounts();
    s.phraseCount = controller.phraseCount();
    s.versesSearched = controller.versesSearched();
    // The scan time exists only with local hits; without them scanTime stays unset, which differs
    // from a scan that took zero.
    if (const auto &local = controller.localHits())
        s.scanTime = local->elapsed;
    s.counts = controller.counts();
    s.alsoMatches = controller.alsoMatches();
    return s;
}

} // namespace lectorio
