/*
 * Gives the settings-bottom-links route a builder that makes its screen from the router and the
 * container's tab config store, and changes nothing when that route is absent.
 */
#include "routes/route_groups.h"

#include "features/settings/presentation/screens/settings_bottom_links_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installBottomLinksScreen(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("settings-bottom-links"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new SettingsBottomLinksScreen(&router, services.tabConfigStore());
            };
}

} // namespace lectorio
