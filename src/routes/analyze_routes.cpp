#include "routes/route_groups.h"

#include "bootstrap/app_providers.h"
#include "features/analyze/presentation/screens/analyze_stub_screen.h"

namespace lectorio {

void installAnalyzeScreens(QList<RouteEntry> &routes, AppServices &services)
{
    Q_UNUSED(services);
    for (RouteEntry &route : routes) {
        if (route.name == QLatin1String("analyze-stub"))
            route.build = [](const RouteState &state, Router &router) -> QWidget * {
                return new AnalyzeStubScreen(state.queryValueOr(QStringLiteral("title"), QStringLiteral("Coming soon")),
                                             router);
            };
    }
}

} // namespace lectorio
