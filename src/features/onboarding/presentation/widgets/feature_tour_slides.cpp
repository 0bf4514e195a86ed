/*
 * Turns a tour slide kind into a newly allocated widget, built without a parent, so the caller
 * decides where it belongs. Ten kinds construct their own widget class; the paths kind calls a
 * builder kept in this file. setFeatureTourPathsSlide has to fill that builder before the paths
 * slide is asked for, or the answer is null.
 */
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"

#include "features/onboarding/presentation/widgets/feature_tour_studies_slide.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_demo_slide.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/onboarding/presentation/widgets/welcome_widgets_slide.h"

namespace lectorio {
namespace {

FeatureTourSlideBuilder &pathsSlide()
{
    // Made on first use and shared by the setter and buildTourSlide. A later call replaces the
    // builder.
    static FeatureTourSlideBuilder build;
    return build;
}

} // namespace

void setFeatureTourPathsSlide(FeatureTourSlideBuilder build) { pathsSlide() = std::move(build); }

QWidget *buildTourSlide(TourSlide slide)
{
    switch (slide) {
    case TourSlide::libraries: return new WelcomeLibrariesSlide;
    case TourSlide::studies: return new FeatureTourStudiesSlide;
    case TourSlide::widgets: return new WelcomeWidgetsSlide;
    case TourSlide::topics: return new WelcomeTopicsSlide;
    case TourSlide::topicsHistory: return new FeatureTourTopicsHistorySlide;
    case TourSlide::devotional: return new WelcomeDevotionalSlide;
    // Calling an empty std::function throws, so it is tested first.
    case TourSlide::paths: return pathsSlide() ? pathsSlide()() : nullptr;
    case TourSlide::iAm: return new WelcomeIAmSlide;
    case TourSlide::analyze: return new WelcomeAnalyzeSlide;
    case TourSlide::journal: return new WelcomeJournalSlide;
    case TourSlide::demo: return new WelcomeDemoSlide;
    }
    // Reached only by a value outside the cases above.
    return nullptr;
}

} // namespace lectorio
