#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/journal/presentation/screens/journal_screen.h"

namespace lectorio {

void installJournalScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("journal"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new JournalScreen(router, {.journal = services.journalStore(),
                                                  .studies = services.bibleStudyStore(),
                                                  .visibility = services.bottomNavVisibilityStore()});
            };
}

} // namespace lectorio
