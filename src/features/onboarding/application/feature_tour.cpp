/*
 * Ties each feature tour to its name, label and route through one constant table, which the lookup
 * by name scans and the other functions index by the enum value.
 */
#include "features/onboarding/application/feature_tour.h"

#include <array>

namespace lectorio {

namespace {

struct TourEntry {
    const char *name;
    const char *label;
    FeatureTour tour;
};

// The rows must keep the enum's order, since entryOf indexes by value: FeatureTour::paths is 2 and
// has to find "paths" in the third row.
constexpr std::array<TourEntry, 9> kTours{{
    {"analyze", "Analyze", FeatureTour::analyze},
    {"studies", "Studies", FeatureTour::studies},
    {"paths", "Paths", FeatureTour::paths},
    {"library", "Library", FeatureTour::library},
    {"bible", "Bible", FeatureTour::bible},
    {"topics", "Topics", FeatureTour::topics},
    {"journal", "Journal", FeatureTour::journal},
    {"devotional", "Devotional", FeatureTour::devotional},
    {"widgets", "Widgets", FeatureTour::widgets},
}};

const TourEntry &entryOf(FeatureTour tour) { return kTours[std::size_t(tour)]; }

} // namespace

std::optional<FeatureTour> featureTourByName(const QString &name)
{
    // The comparison is exact, case included: "widgets" finds its tour, "Widgets" finds none.
    for (const TourEntry &entry : kTours)
        if (name == QLatin1String(entry.name))
            return entry.tour;
    return std::nullopt;
}

QString featureTourName(FeatureTour tour) { return QString::fromLatin1(entryOf(tour).name); }

QString featureTourLabel(FeatureTour tour) { return QString::fromLatin1(entryOf(tour).label); }

QString featureTourLocation(FeatureTour tour) { return QStringLiteral("/tour/") + featureTourName(tour); }

} // namespace lectorio
