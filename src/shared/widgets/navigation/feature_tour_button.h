#pragma once

// The information button in an area's header that opens the area's tour.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/navigation/feature_tour.h"

#include <QPointer>

namespace lectorio {

class Router;

// Pushes the tour's location, so that closing the tour pops back to the page that opened it.
void openFeatureTour(Router &router, FeatureTour tour);

class FeatureTourButton final : public TapSurface {
    Q_OBJECT
public:
    // Compact: a 32 px target with an 18 px icon; else 40 and 22.
    FeatureTourButton(FeatureTour tour, bool compact, QPointer<Router> router, QWidget *parent = nullptr);

    // "About " and the tour's label.
    [[nodiscard]] static QString tooltipFor(FeatureTour tour);
    [[nodiscard]] FeatureTour tour() const { return _tour; }
    [[nodiscard]] QSize sizeHint() const override { return {_target, _target}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FeatureTour _tour;
    int _target;
    int _icon;
};

} // namespace lectorio
