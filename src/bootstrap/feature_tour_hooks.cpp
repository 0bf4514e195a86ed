/*
 * Registers a factory for the tour's paths slide. Each call builds a new slide with no parent,
 * which the caller must take over.
 */
#include "bootstrap/feature_tour_hooks.h"

#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "features/paths/presentation/widgets/feature_tour_paths_slide.h"
#include "services/bible/bible_json_service.h"

namespace lectorio {

void attachFeatureTourHooks()
{
    setFeatureTourPathsSlide([]() -> QWidget * { return new FeatureTourPathsSlide(BibleJsonService::instance()); });
}

} // namespace lectorio
