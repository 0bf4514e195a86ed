/*
 * Declares one root-scope, full-page route whose tour is named in the path. An unknown name is
 * redirected before a screen is built.
 */
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "routes/route_builders.h"
#include "routes/route_groups.h"
#include "shared/widgets/navigation/feature_tour.h"

namespace lectorio {

QList<RouteEntry> buildFeatureTourRoutes()
{
    RouteEntry tour = placeholderRoute(
        QStringLiteral("/tour/:tour"), QStringLiteral("feature-tour"), pageOf(PageKind::full),
        QStringLiteral("FeatureTourScreen"),
        [](const RouteState &state) { return RouteArguments{{QStringLiteral("tour"), state.parameter(QStringLiteral("tour"))}}; },
        RouteScope::root);
    tour.redirect = [](const RouteState &state) -> std::optional<QString> {
        // A known tour returns no redirect, so the page opens. An unknown one goes to /bible.
        if (featureTourByName(state.parameter(QStringLiteral("tour"))))
            return std::nullopt;
        return QStringLiteral("/bible");
    };
    // The redirect above lets only a known tour through.
    tour.build = [](const RouteState &state, Router &router) -> QWidget * {
        // The name is looked up again, and value() relies on the redirect: an empty optional would
        // throw here.
        return new FeatureTourScreen(featureTourByName(state.parameter(QStringLiteral("tour"))).value(), &router);
    };
    return {tour};
}

} // namespace lectorio
