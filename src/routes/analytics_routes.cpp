/*
 * Gives the analytics and analytics-focus entries of a route table their screens, matching by
 * route name; the builders hold a reference to the container and read its stores when a page is
 * built.
 */
#include "routes/route_groups.h"

#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installAnalyticsScreens(QList<RouteEntry> &routes, AppServices &services)
{
    // The entries must already be in the list: a missing name is passed over silently, and other
    // routes are left untouched.
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("analytics"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new AnalyticsScreen(services.bibleStudyStore(), router);
            };
        else if (route.name == QLatin1String("analytics-focus"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                return new AnalyticsFocusScreen(focusViewOrDefault(state.parameter(QStringLiteral("view"))),
                                                services.bibleStudyStore(), services.bibleText(), router);
            };
    }
}

} // namespace lectorio
