/*
 * Builds a closed diamond clockwise from its top point: centre (10, 10) with s 4 starts at (10,
 * 6).
 */
#include "features/hymns/presentation/widgets/score_diamond.h"

namespace lectorio {

QPainterPath scoreDiamondPath(QPointF centre, double s)
{
    QPainterPath path(QPointF(centre.x(), centre.y() - s));
    path.lineTo(centre.x() + s, centre.y());
    path.lineTo(centre.x(), centre.y() + s);
    path.lineTo(centre.x() - s, centre.y());
    path.closeSubpath();
    return path;
}

} // namespace lectorio
