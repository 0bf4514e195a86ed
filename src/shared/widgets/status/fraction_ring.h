#pragma once

// The determinate ring of a download on a round button: an arc in the primary
// colour from twelve o'clock clockwise over the fraction done (at most the
// whole ring), its stroke inside the given diameter.

class QPainter;
class QPointF;

namespace lectorio {

void paintFractionRing(QPainter &painter, const QPointF &centre, double diameter, double stroke, double fraction);

} // namespace lectorio
