#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_saved_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"

namespace lectorio {

void installConfessionScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("confessions"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                services.downloadedConfessionAudioStore();
                return new ConfessionsScreen(router, services.confessionReaderStore(), services.connectivityStore());
            };
        else if (route.name == QLatin1String("confession-catalog"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ConfessionCatalogScreen(router, services.libraryBulkInstallController());
            };
        else if (route.name == QLatin1String("confession-saved"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new ConfessionSavedScreen(router, services.confessionReaderStore());
            };
    }
}

} // namespace lectorio
