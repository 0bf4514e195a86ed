#include "features/onboarding/application/feature_tour.h"
#include "routes/route_builders.h"
#include "routes/route_groups.h"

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
    return {tour};
}

} // namespace lectorio
