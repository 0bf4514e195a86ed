#include "features/onboarding/application/feature_tour.h"

#include <array>
#include <utility>

namespace lectorio {

std::optional<FeatureTour> featureTourByName(const QString &name)
{
    static constexpr std::array<std::pair<const char *, FeatureTour>, 9> kTours{{
        {"analyze", FeatureTour::analyze},
        {"studies", FeatureTour::studies},
        {"paths", FeatureTour::paths},
        {"library", FeatureTour::library},
        {"bible", FeatureTour::bible},
        {"topics", FeatureTour::topics},
        {"journal", FeatureTour::journal},
        {"devotional", FeatureTour::devotional},
        {"widgets", FeatureTour::widgets},
    }};
    for (const auto &[tourName, tour] : kTours)
        if (name == QLatin1String(tourName))
            return tour;
    return std::nullopt;
}

} // namespace lectorio
