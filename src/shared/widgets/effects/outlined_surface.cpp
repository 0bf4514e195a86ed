/*
 * Fills and outlines a widget's rectangle during its paint event.
 */
#include "shared/widgets/effects/outlined_surface.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"

namespace lectorio {

void paintOutlinedSurface(QWidget &widget, double radius)
{
    SmoothPainter painter(&widget);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    // Half a pixel in on each side centres the 1 px pen on the edge pixels, so none is clipped.
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void OutlinedSurface::paintEvent(QPaintEvent *) { paintOutlinedSurface(*this, _radius); }

} // namespace lectorio
