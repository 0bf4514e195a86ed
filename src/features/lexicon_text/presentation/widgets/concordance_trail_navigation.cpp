/*
 * Turns a concordance stop or a trail's starting route into a router move. Going to a stop carries
 * over the translation named by the top route's query, so the reader stays in the same one.
 */
#include "features/lexicon_text/presentation/widgets/concordance_trail_navigation.h"

#include "services/bible/reader/bible_reader_location.h"
#include "services/bible/reader/verse_landing_flash_query.h"
#include "shared/navigation/router.h"

namespace lectorio {

QString concordanceTrailVerseLocation(const ConcordanceTrailVerse &stop, const std::optional<QString> &translationId)
{
    return bibleVerseLocation(stop.bookId, stop.chapter, stop.verse, {.translationId = translationId});
}

void goToTrailVerse(Router &router, const ConcordanceTrailVerse &stop)
{
    router.go(concordanceTrailVerseLocation(stop, router.top().state.queryValue(QStringLiteral("translation"))));
}

void openTrailOrigin(Router &router, const QString &route)
{
    // The prefix alone decides: a reader route replaces the location, while another page is
    // stacked on top of the current one.
    if (route.startsWith(QLatin1String("/bible")))
        router.go(withVerseLandingFlash(route));
    else
        router.push(route);
}

} // namespace lectorio
