#include "features/topics/presentation/widgets/topic_tint_badge.h"

#include "shared/widgets/navigation/nav_icon.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

void paintTopicTintBadge(QPainter &painter, const QRectF &box, const QColor &colour, const QString &icon, double iconSize,
                         double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colour, 0.16));
    painter.drawRoundedRect(box, radius, radius);
    paintIcon(painter, box, icon, std::nullopt, colour, iconSize);
    painter.restore();
}

} // namespace lectorio
