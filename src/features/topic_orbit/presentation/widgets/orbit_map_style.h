#pragma once

// The orbit maps' shared style: a node's colour, and the dashed sample the
// legend shows for AI-tagged links.

#include <QColor>
#include <QSizeF>

class QPainter;

namespace lectorio {

struct OrbitNode;

// The node's own colour when set, else its kind's.
[[nodiscard]] QColor orbitNodeColor(const OrbitNode &node);

// Dashes 3 long, one every 6 from the left, along y = 1, width 2, in the muted text colour.
void paintOrbitDashSample(QPainter &canvas, QSizeF size);

} // namespace lectorio
