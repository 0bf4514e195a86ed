#pragma once

// The slide a tour shows for each slide kind.

#include "shared/widgets/navigation/feature_tour.h"

class QWidget;

namespace lectorio {

// A new slide of that kind.
[[nodiscard]] QWidget *buildTourSlide(TourSlide slide);

} // namespace lectorio
