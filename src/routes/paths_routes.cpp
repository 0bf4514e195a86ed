#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/paths/presentation/screens/paths_screen.h"

namespace lectorio {

void installPathsScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("paths"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new PathsScreen(router, {.visibility = services.bottomNavVisibilityStore(),
                                                .streak = services.devotionalStreakStore(),
                                                .widgetPreferences = services.widgetPreferencesStore(),
                                                .packs = &services.assetPackStore()});
            };
}

} // namespace lectorio
