#pragma once

// Tells the slides of the live welcome carousel from those only older builds
// showed, for the funnel's "retired" line.

#include <QList>
#include <QString>

namespace lectorio {

struct RetiredSlideCount {
    qint64 count = 0;
    QString label;
};

// True for a slide key that the live carousel does not show.
[[nodiscard]] bool isRetiredSlide(const QString &slide);

// "I Am 3 · Font size 2": the pairs with a count above 0, in order; empty when none.
[[nodiscard]] QString retiredSummary(const QList<RetiredSlideCount> &slides);

} // namespace lectorio
