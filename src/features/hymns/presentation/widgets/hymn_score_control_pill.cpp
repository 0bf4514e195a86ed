/*
 * Draws the pill inset by half a pixel, so that the 1 px border, which is stroked centred on the
 * path, stays inside the box.
 */
#include "features/hymns/presentation/widgets/hymn_score_control_pill.h"

#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

void paintScoreControlPill(QPainter &painter, const QRectF &box)
{
    const QRectF pill = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(withAlpha(AppColors::surface(), 0.6));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
}

} // namespace lectorio
