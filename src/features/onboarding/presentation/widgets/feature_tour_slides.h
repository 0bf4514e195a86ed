#pragma once

// The slide a tour shows for each slide kind.

#include "shared/widgets/navigation/feature_tour.h"

#include <functional>

class QWidget;

namespace lectorio {

// A new slide of that kind; none for the paths slide while it is not handed in.
[[nodiscard]] QWidget *buildTourSlide(TourSlide slide);

// Builds the paths tour's slide, which shows the paths feature's own
// widgets; handed in by the composition root.
using FeatureTourSlideBuilder = std::function<QWidget *()>;
void setFeatureTourPathsSlide(FeatureTourSlideBuilder build);

} // namespace lectorio
