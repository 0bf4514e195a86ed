#pragma once

#include <QString>

#include <optional>

namespace lectorio {

enum class FeatureTour { analyze, studies, paths, library, bible, topics, journal, devotional, widgets };

// The tour of that exact name, or none.
[[nodiscard]] std::optional<FeatureTour> featureTourByName(const QString &name);
// The value name ("widgets"), also the route's parameter.
[[nodiscard]] QString featureTourName(FeatureTour tour);
// "Widgets".
[[nodiscard]] QString featureTourLabel(FeatureTour tour);
// "/tour/widgets".
[[nodiscard]] QString featureTourLocation(FeatureTour tour);

} // namespace lectorio
