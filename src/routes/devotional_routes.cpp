/*
 * Gives the devotional and devotional-session routes their real page builders, finding them by
 * name in a list made elsewhere. Nothing is built here: a builder runs later, with the route state
 * and router of that moment. The builders hold the services by reference, so AppServices must
 * outlive the route list.
 */
#include "routes/route_groups.h"

#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_telemetry.h"
#include "features/devotional/presentation/screens/devotional_screen.h"
#include "features/devotional/presentation/screens/devotional_session_screen.h"
#include "features/devotional/presentation/widgets/devotional_step_view_kinds.h"
#include "features/paths/presentation/widgets/paths_devotional_card.h"
#include "shared/app/app_services.h"

namespace lectorio {

void installDevotionalScreen(QList<RouteEntry> &routes, AppServices &services)
{
    // Stands outside the loop, so the step views are installed once per call, even when neither
    // route is in the list.
    installDevotionalStepViews(services);
    for (RouteEntry &route : routes)
        if (route.name == QLatin1String("devotional"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                // Inside the builder, so an opening is reported when a page is built, not when the
                // routes are set up.
                DevotionalTelemetry::instance().pageOpened();
                return new DevotionalScreen(
                    router, {.streak = services.devotionalStreakStore(),
                             .profile = services.devotionalProfileStore(),
                             .plan = services.devotionalReadingPlanStore(),
                             .providers = services.featureStore<DevotionalProviders>(),
                             .visibility = services.bottomNavVisibilityStore(),
                             .widgetPreferences = services.widgetPreferencesStore(),
                             .scripture = devotionalScriptureServices(services, &router),
                             .player = &services.hymnAudioPlaybackStore(),
                             .connectivity = &services.connectivityStore(),
                             .pull = {},
                             .pathsCard = [](Router *router, WidgetPreferencesStore &preferences) -> QWidget * {
                                 // Uses the router handed to the callback, which hides the outer
                                 // one. The card is made only when the callback is called.
                                 return new PathsDevotionalCard(router, preferences);
                             }});
            };
        else if (route.name == QLatin1String("devotional-session"))
            route.build = [&services](const RouteState &state, Router &router) -> QWidget * {
                // The step goes on as an optional, so the screen can tell a missing step from a
                // given one. Level falls back to 1: a query with level=3 gives 3, one without a
                // level gives 1.
                return new DevotionalSessionScreen(router,
                                                   {.streak = services.devotionalStreakStore(),
                                                    .profile = services.devotionalProfileStore(),
                                                    .plan = services.devotionalReadingPlanStore(),
                                                    .providers = services.featureStore<DevotionalProviders>(),
                                                    .widgetPreferences = services.widgetPreferencesStore(),
                                                    .scripture = devotionalScriptureServices(services, &router)},
                                                   state.queryValue(QStringLiteral("step")),
                                                   state.queryInt(QStringLiteral("level")).value_or(1));
            };
}

} // namespace lectorio
