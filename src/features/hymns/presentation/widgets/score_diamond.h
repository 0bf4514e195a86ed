#pragma once

// The diamond marker of the score surfaces (the cursor's and the note roll's).

#include <QPainterPath>
#include <QPointF>

namespace lectorio {

// The marker diamond through the points s above, right of, below and left of the centre.
[[nodiscard]] QPainterPath scoreDiamondPath(QPointF centre, double s);

} // namespace lectorio
