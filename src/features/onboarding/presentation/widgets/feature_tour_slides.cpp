#include "features/onboarding/presentation/widgets/feature_tour_slides.h"

#include "features/onboarding/presentation/widgets/feature_tour_paths_slide.h"
#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

#include <algorithm>

namespace lectorio {

QWidget *buildTourSlide(TourSlide slide)
{
    switch (slide) {
    case TourSlide::libraries: return new WelcomeLibrariesSlide;
    case TourSlide::studies: return new FeatureTourStudiesSlide;
    case TourSlide::widgets: return new WelcomeWidgetsSlide;
    case TourSlide::topics: return new WelcomeTopicsSlide;
    case TourSlide::topicsHistory: return new FeatureTourTopicsHistorySlide;
    case TourSlide::devotional: return new WelcomeDevotionalSlide;
    case TourSlide::paths: return new FeatureTourPathsSlide;
    case TourSlide::iAm: return new WelcomeIAmSlide;
    case TourSlide::analyze: return new WelcomeAnalyzeSlide;
    case TourSlide::journal: return new WelcomeJournalSlide;
    case TourSlide::demo: return new WelcomeDemoSlide;
    }
    return nullptr;
}

bool featureTourSlidesBuilt(FeatureTour tour)
{
    const QList<TourSlide> slides = featureTourSlides(tour);
    static const QList<TourSlide> built{TourSlide::libraries, TourSlide::studies, TourSlide::widgets, TourSlide::topics,
                                        TourSlide::topicsHistory, TourSlide::devotional, TourSlide::paths,
                                        TourSlide::iAm, TourSlide::analyze, TourSlide::journal, TourSlide::demo};
    return std::all_of(slides.cbegin(), slides.cend(), [](TourSlide slide) { return built.contains(slide); });
}

} // namespace lectorio
