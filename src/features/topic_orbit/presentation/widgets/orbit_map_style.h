#pragma once

// The orbit maps' shared style: a node's colour, and the dashed sample the
// legend shows for AI-tagged links.

#include <QColor>
#include <QRectF>
#include <QSizeF>

#include <optional>

class QPainter;

namespace lectorio {

struct OrbitNode;

// The node's own colour when set, else its kind's.
[[nodiscard]] QColor orbitNodeColor(const OrbitNode &node);

// Clears what lies outside the rounded box, smoothly, so that the widget under
// the corners shows through, and draws a 1 px outline along it when given.
// A radius of 0 leaves the box square.
void roundOrbitMapCorners(QPainter &canvas, const QRectF &box, double radius, const std::optional<QColor> &outline);

// Dashes 3 long, one every 6 from the left, along y = 1, width 2, in the muted text colour.
void paintOrbitDashSample(QPainter &canvas, QSizeF size);

} // namespace lectorio
