#pragma once

// The round translucent info button of a picture header that opens an area's tour.

#include "shared/widgets/navigation/feature_tour.h"
#include "shared/widgets/buttons/hero_circle_button.h"

#include <QPointer>

namespace lectorio {

class Router;

class FeatureTourHeroButton final : public HeroCircleButton {
    Q_OBJECT
public:
    FeatureTourHeroButton(FeatureTour tour, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] FeatureTour tour() const { return _tour; }

private:
    FeatureTour _tour;
};

} // namespace lectorio
