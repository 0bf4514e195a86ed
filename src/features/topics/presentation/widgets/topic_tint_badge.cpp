#include "features/topics/presentation/widgets/topic_tint_badge.h"

#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

void paintTopicTintBadge(QPainter &painter, const QRectF &box, const QColor &colour, const QString &icon, double iconSize,
                         double radius)
{
    // The tint from the picture kept per colour and size: a list paints many of them at each fade step.
    BoxDecoration tint;
    tint.color = withAlpha(colour, 0.16);
    tint.radii = CornerRadii::all(radius);
    paintBoxDecorationPicture(painter, box, tint);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pale topic colour ("The Father") would vanish on the light card.
    paintIcon(painter, box, icon, std::nullopt, tintOn(colour, AppColors::surface()), iconSize);
    painter.restore();
}

} // namespace lectorio
