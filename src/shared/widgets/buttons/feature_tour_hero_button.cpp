/*
 * Sets up a round header button with the tour's tooltip and a tour-specific object name, and opens
 * the tour on click.
 */
#include "shared/widgets/buttons/feature_tour_hero_button.h"

#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/navigation/router.h"

namespace lectorio {

FeatureTourHeroButton::FeatureTourHeroButton(FeatureTour tour, QPointer<Router> router, QWidget *parent)
    : HeroCircleButton(QStringLiteral("info_outline"), FeatureTourButton::tooltipFor(tour), parent), _tour(tour)
{
    setObjectName(QStringLiteral("FeatureTourHeroButton:") + featureTourName(tour));
    connect(this, &QAbstractButton::clicked, this, [router, tour] {
        // The button may outlive the router; the guarded pointer is then null and the click does
        // nothing.
        if (router)
            openFeatureTour(*router, tour);
    });
}

} // namespace lectorio
