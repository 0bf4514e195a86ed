#pragma once

// The slide a tour shows for each slide kind, for the kinds built so far.

#include "shared/widgets/navigation/feature_tour.h"

class QWidget;

namespace lectorio {

// A new slide of that kind, or null for a kind not built yet.
[[nodiscard]] QWidget *buildTourSlide(TourSlide slide);
// Whether every slide of the tour can be built.
[[nodiscard]] bool featureTourSlidesBuilt(FeatureTour tour);

} // namespace lectorio
