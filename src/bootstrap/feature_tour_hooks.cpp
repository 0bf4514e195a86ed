#include "bootstrap/feature_tour_hooks.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/paths/presentation/widgets/feature_tour_paths_slide.h"

namespace lectorio {

void attachFeatureTourHooks()
{
    setFeatureTourPathsSlide([]() -> QWidget * { return new FeatureTourPathsSlide; });
}

} // namespace lectorio
