#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"

namespace lectorio {

void installCouncilScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("councils"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new CouncilsScreen(router, services.councilIndexProvider());
            };
        else if (route.name == QLatin1String("council"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new CouncilScreen(state.pathParameters.value(QStringLiteral("councilId")), router,
                                         services.councilIndexProvider(), services.connectivityStore());
            };
    }
}

} // namespace lectorio
