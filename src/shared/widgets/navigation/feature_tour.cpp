/*
 * Looks up the names, labels, routes and slides of the feature tours in fixed tables. The tables
 * are indexed by enum value, so their order has to follow the enums.
 */
#include "shared/widgets/navigation/feature_tour.h"

#include <array>

namespace lectorio {

namespace {

struct TourEntry {
    const char *name;
    const char *label;
    FeatureTour tour;
    QList<TourSlide> slides;
};

// Built on the first call and kept for the program's life, which lets entryOf return references
// into it. A new tour goes at the place of its enum value, and the array's size grows with it.
const std::array<TourEntry, 9> &tourEntries()
{
    static const std::array<TourEntry, 9> entries{{
        {"analyze", "Analyze", FeatureTour::analyze, {TourSlide::iAm, TourSlide::analyze}},
        {"studies", "Studies", FeatureTour::studies, {TourSlide::studies}},
        {"paths", "Paths", FeatureTour::paths, {TourSlide::paths}},
        {"library", "Library", FeatureTour::library, {TourSlide::libraries}},
        {"bible", "Bible", FeatureTour::bible, {TourSlide::demo}},
        {"topics", "Topics", FeatureTour::topics, {TourSlide::topics, TourSlide::topicsHistory}},
        {"journal", "Journal", FeatureTour::journal, {TourSlide::journal}},
        {"devotional", "Devotional", FeatureTour::devotional, {TourSlide::devotional}},
        {"widgets", "Widgets", FeatureTour::widgets, {TourSlide::widgets}},
    }};
    return entries;
}

const TourEntry &entryOf(FeatureTour tour) { return tourEntries()[std::size_t(tour)]; }

} // namespace

// The comparison is case-sensitive and uses the name, not the label: "bible" matches, "Bible"
// gives nullopt.
std::optional<FeatureTour> featureTourByName(const QString &name)
{
    for (const TourEntry &entry : tourEntries())
        if (name == QLatin1String(entry.name))
            return entry.tour;
    return std::nullopt;
}

QString featureTourName(FeatureTour tour) { return QString::fromLatin1(entryOf(tour).name); }

QString featureTourLabel(FeatureTour tour) { return QString::fromLatin1(entryOf(tour).label); }

// For example "/tour/paths"; featureTourByName turns the last part back into the tour.
QString featureTourLocation(FeatureTour tour) { return QStringLiteral("/tour/") + featureTourName(tour); }

QList<TourSlide> featureTourSlides(FeatureTour tour) { return entryOf(tour).slides; }

// Indexed by slide, not by tour, so a key can differ from its tour's name: the "library" tour
// shows the slide keyed "libraries".
QString tourSlideTintKey(TourSlide slide)
{
    static const std::array<const char *, 11> keys{"i_am",          "analyze", "libraries", "demo",
                                                   "topics",        "topics_history", "studies", "paths",
                                                   "journal",       "devotional",     "widgets"};
    return QString::fromLatin1(keys[std::size_t(slide)]);
}

} // namespace lectorio
