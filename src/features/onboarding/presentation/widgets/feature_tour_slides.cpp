#include "features/onboarding/presentation/widgets/feature_tour_slides.h"

#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

#include <algorithm>

namespace lectorio {

QWidget *buildTourSlide(TourSlide slide)
{
    switch (slide) {
    case TourSlide::libraries: return new WelcomeLibrariesSlide;
    case TourSlide::studies: return new FeatureTourStudiesSlide;
    case TourSlide::widgets: return new WelcomeWidgetsSlide;
    case TourSlide::iAm:
    case TourSlide::analyze:
    case TourSlide::demo:
    case TourSlide::topics:
    case TourSlide::topicsHistory:
    case TourSlide::paths:
    case TourSlide::journal:
    case TourSlide::devotional:
        break;
    }
    return nullptr;
}

bool featureTourSlidesBuilt(FeatureTour tour)
{
    const QList<TourSlide> slides = featureTourSlides(tour);
    return std::all_of(slides.cbegin(), slides.cend(), [](TourSlide slide) {
        return slide == TourSlide::libraries || slide == TourSlide::studies || slide == TourSlide::widgets;
    });
}

} // namespace lectorio
