#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/study/presentation/screens/add_note_screen.h"

namespace lectorio {

void installJournalScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("journal"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new JournalScreen(router, {.journal = services.journalStore(),
                                                  .studies = services.bibleStudyStore(),
                                                  .text = services.bibleText(),
                                                  .visibility = services.bottomNavVisibilityStore()});
            };
        if (route.name == QLatin1String("journal-detail"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new JournalEntryDetailScreen(state.parameter(QStringLiteral("id")), router,
                                                    {.journal = services.journalStore(),
                                                     .player = services.hymnAudioPlaybackStore(),
                                                     .editor = noteEditorServices(services),
                                                     .app = &services});
            };
    }
}

} // namespace lectorio
