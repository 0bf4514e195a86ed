#pragma once

// The small rounded squares, one per hue, that the hub's cards and rows show
// as swatches of an analysis.

#include "features/analyze/application/analysis_activity_history.h"
#include "features/analyze/application/analyze_enums.h"

#include <QList>
#include <QPointF>

class QPainter;

namespace lectorio {

// The hue of each share, in order.
[[nodiscard]] QList<AnalyzeHue> huesOfShares(const QList<ThemeShare> &shares);

// The width the squares take with `gap` between them, and before the first too when `leadingGap`.
[[nodiscard]] int analyzeHueSquaresWidth(qsizetype count, int gap, bool leadingGap = false);
// 9 by 9, corner radius 3, from the top left `at`.
void paintAnalyzeHueSquares(QPainter &painter, QPointF at, const QList<AnalyzeHue> &hues, int gap,
                            bool leadingGap = false);

inline constexpr int kAnalyzeHueSquare = 9;

} // namespace lectorio
