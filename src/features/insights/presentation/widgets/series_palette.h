#pragma once

// The seven colours and dash patterns of the frequency lines, by position,
// and the cutting of a line into its dashes.

#include <QColor>
#include <QList>
#include <QPainterPath>

namespace lectorio {

using DashPattern = QList<double>;

struct SeriesPalette final {
    static constexpr int kSize = 7;
    [[nodiscard]] static QColor colour(int position);
    [[nodiscard]] static const DashPattern &dashes(int position);
    // The path cut into dashes: on, off, on... along each contour.
    [[nodiscard]] static QPainterPath dashedPath(const QPainterPath &path, const DashPattern &pattern);
};

} // namespace lectorio
