/*
 * Puts screen builders on the analyze routes by name, so that each page is made from the router
 * and the container at the moment it is opened. The home and my-analyses screens get a launch
 * bundle pointing at both, while my-analyses and all-themes also work from a local repository
 * created for that one page. No screen is constructed while the table is being filled.
 */
#include "routes/route_groups.h"

#include "features/analyze/application/analyze_query_controller.h"
#include "features/analyze/application/analyze_home_loader.h"
#include "features/analyze/presentation/screens/analyze_all_themes_screen.h"
#include "features/analyze/presentation/screens/analyze_browse_topics_screen.h"
#include "features/analyze/presentation/screens/analyze_my_analyses_screen.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/screens/analyze_see_all_screen.h"
#include "features/analyze/presentation/screens/analyze_stub_screen.h"
#include "shared/app/app_services.h"

namespace lectorio {

namespace {

// The constant repository of the sub-screens: the local day sources and "kjv".
AnalyzeHomeLoader localAnalyzeHomeLoader()
{
    // Makes a new repository object at each call, so two open pages do not share one; the shared
    // pointer passes its ownership on with the loader.
    return analyzeHomeLoaderOf(std::make_shared<const LocalAnalyzeRepository>(LocalAnalyzeRepository::local()));
}

AnalyzeLaunchServices analyzeLaunchServices(AppServices &services, Router &router)
{
    // Plain addresses without ownership: whatever keeps this struct must not outlive the container
    // or the router.
    return {.app = &services, .router = &router};
}

} // namespace

void installAnalyzeScreens(QList<RouteEntry> &routes, AppServices &services)
{
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("analyze"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new AnalyzeScreen(router, {.app = &services, .launch = analyzeLaunchServices(services, router)});
            };
        else if (route.name == QLatin1String("analyze-stub"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // The fallback title repeats the one the route table gives for analyze-stub;
                // change both together.
                return new AnalyzeStubScreen(state.queryValueOr(QStringLiteral("title"), QStringLiteral("Coming soon")),
                                             router);
            };
        else if (route.name == QLatin1String("analyze-browse-topics"))
            route.build = [](const RouteState &, Router &router) -> QWidget * {
                return new AnalyzeBrowseTopicsScreen(router);
            };
        else if (route.name == QLatin1String("analyze-see-all"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                // The kind is worked out from the raw path parameter, apart from the mapping the
                // route table applies to its own arguments.
                return new AnalyzeSeeAllScreen(analyzeSeeAllKindOf(state.parameter(QStringLiteral("kind"))), router);
            };
        else if (route.name == QLatin1String("analyze-my-analyses"))
            route.build = [&services](const RouteState &, Router &router) -> QWidget * {
                return new AnalyzeMyAnalysesScreen(router, localAnalyzeHomeLoader(),
                                                   services.featureStore<AnalyzeQueryController>(),
                                                   analyzeLaunchServices(services, router));
            };
        else if (route.name == QLatin1String("analyze-all-themes"))
            route.build = [](const RouteState &, Router &router) -> QWidget * {
                return new AnalyzeAllThemesScreen(router, localAnalyzeHomeLoader());
            };
    }
}

} // namespace lectorio
