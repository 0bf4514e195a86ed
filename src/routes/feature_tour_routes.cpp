#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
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
        if (featureTourByName(state.parameter(QStringLiteral("tour"))))
            return std::nullopt;
        return QStringLiteral("/bible");
    };
    // Tours whose slides are not all built yet keep the placeholder.
    const ScreenBuilder placeholder = tour.build;
    tour.build = [placeholder](const RouteState &state, Router &router) -> QWidget * {
        const std::optional<FeatureTour> named = featureTourByName(state.parameter(QStringLiteral("tour")));
        if (named && featureTourSlidesBuilt(*named))
            return new FeatureTourScreen(*named, &router);
        return placeholder(state, router);
    };
    return {tour};
}

} // namespace lectorio
