/*
 * Attaches the journal list and the entry detail page to their named routes. Both take the journal
 * store from the same feature store lookup, so they work on what that one accessor returns.
 */
#include "routes/route_groups.h"

#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/study/presentation/screens/add_note_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installJournalScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("journal"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // The stores are looked up when the page opens, not during installation, so the
                // services must outlive the route list.
                return new JournalScreen(router, {.journal = services.featureStore<JournalStore>(),
                                                  .studies = services.bibleStudyStore(),
                                                  .text = services.bibleText(),
                                                  .visibility = services.bottomNavVisibilityStore()});
            };
        if (route.name == QLatin1String("journal-detail"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The entry id comes from the path. Besides the separate stores, the screen
                // receives the address of the whole service object, so AppServices must also
                // outlive the open page.
                return new JournalEntryDetailScreen(state.parameter(QStringLiteral("id")), router,
                                                    {.journal = services.featureStore<JournalStore>(),
                                                     .player = services.hymnAudioPlaybackStore(),
                                                     .editor = noteEditorServices(services),
                                                     .app = &services});
            };
    }
}

} // namespace lectorio
