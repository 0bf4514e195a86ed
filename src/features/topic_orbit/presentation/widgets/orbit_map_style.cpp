#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {

QColor orbitNodeColor(const OrbitNode &node)
{
    return QColor::fromRgba(node.color.value_or(orbitNodeKindColor(node.kind)));
}

void paintOrbitDashSample(QPainter &canvas, QSizeF size)
{
    canvas.save();
    canvas.setPen(QPen(AppColors::textMuted(), 2.0, Qt::SolidLine, Qt::FlatCap));
    for (double x = 0; x < size.width(); x += 6.0)
        canvas.drawLine(QPointF(x, 1.0), QPointF(x + 3.0, 1.0));
    canvas.restore();
}

} // namespace lectorio
