#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QPointF>

namespace lectorio {

// A linear gradient from one point to the other with the stops spread evenly
// (a single stop fills it all), as the palettes' gradients are painted.
[[nodiscard]] QLinearGradient evenLinearGradient(const QList<QColor> &stops, const QPointF &from, const QPointF &to);

} // namespace lectorio
