/*
 * Connects the two council routes to their screens by name. Both builders ask the container for
 * the same MemoCell<CouncilIndex> type, and do so only when a page is made.
 */
#include "routes/route_groups.h"

#include "features/councils/application/council_index.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "shared/app/app_services.h"
#include "utils/memo_cell.h"

namespace lectorio {

void installCouncilScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("councils"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new CouncilsScreen(router, services.featureStore<MemoCell<CouncilIndex>>());
            };
        else if (route.name == QLatin1String("council"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The key must match the :councilId segment of the route's path. The id is not
                // checked here, so an unknown one reaches the screen as it is.
                return new CouncilScreen(state.pathParameters.value(QStringLiteral("councilId")), router,
                                         services.featureStore<MemoCell<CouncilIndex>>(), services.connectivityStore());
            };
    }
}

} // namespace lectorio
