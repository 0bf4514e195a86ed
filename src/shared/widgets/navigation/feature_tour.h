#pragma once

// The catalogue of feature tours: nine tours, each a name, a label and one or
// two of the eleven slide kinds, and the location that opens a tour.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class FeatureTour { analyze, studies, paths, library, bible, topics, journal, devotional, widgets };

enum class TourSlide { iAm, analyze, libraries, demo, topics, topicsHistory, studies, paths, journal, devotional, widgets };

// The tour of that exact name, or none.
[[nodiscard]] std::optional<FeatureTour> featureTourByName(const QString &name);
// The value name ("widgets"), also the route's parameter.
[[nodiscard]] QString featureTourName(FeatureTour tour);
// "Widgets".
[[nodiscard]] QString featureTourLabel(FeatureTour tour);
// "/tour/widgets".
[[nodiscard]] QString featureTourLocation(FeatureTour tour);
// The tour's slides in the order it shows them.
[[nodiscard]] QList<TourSlide> featureTourSlides(FeatureTour tour);
// The key of the slide's tint ("topics_history").
[[nodiscard]] QString tourSlideTintKey(TourSlide slide);

} // namespace lectorio
