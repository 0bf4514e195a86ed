/*
 * Gives each node its colour and does the small painting jobs that the orbit maps share. The
 * painters wrap their changes in save and restore, so the caller's pen, brush and composition mode
 * survive.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_style.h"

#include "features/topic_orbit/domain/orbit_graph.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

QColor orbitNodeColor(const OrbitNode &node)
{
    // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor ignores.
    return QColor::fromRgba(node.color.value_or(orbitNodeKindColor(node.kind)));
}

void paintOrbitDashSample(QPainter &canvas, QSizeF size)
{
    canvas.save();
    // Flat caps keep a dash exactly 3 long; square ones would add 1 at both ends and shrink the
    // gap from 3 to 1.
    canvas.setPen(QPen(AppColors::textMuted(), 2.0, Qt::SolidLine, Qt::FlatCap));
    for (double x = 0; x < size.width(); x += 6.0)
        canvas.drawLine(QPointF(x, 1.0), QPointF(x + 3.0, 1.0));
    canvas.restore();
}

void roundOrbitMapCorners(QPainter &canvas, const QRectF &box, double radius, const std::optional<QColor> &outline)
{
    if (radius > 0) {
        QPainterPath outside;
        outside.addRect(box);
        QPainterPath inside;
        inside.addRoundedRect(box, radius, radius);
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        // DestinationOut erases by the source's alpha alone, so black serves here only as an
        // opaque colour.
        canvas.fillPath(outside.subtracted(inside), Qt::black);
        canvas.restore();
    }
    if (outline) {
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setPen(QPen(*outline, 1));
        canvas.setBrush(Qt::NoBrush);
        // Half a pixel inwards, the 1 px pen lies wholly inside the box instead of straddling its
        // edge.
        canvas.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        canvas.restore();
    }
}

} // namespace lectorio
