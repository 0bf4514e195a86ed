#include "shared/widgets/navigation/feature_tour_button.h"

#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>

namespace lectorio {

void openFeatureTour(Router &router, FeatureTour tour) { router.push(featureTourLocation(tour)); }

FeatureTourButton::FeatureTourButton(FeatureTour tour, bool compact, QPointer<Router> router, QWidget *parent)
    : TapSurface(
          [router, tour] {
              if (router)
                  openFeatureTour(*router, tour);
          },
          parent),
      _tour(tour), _target(compact ? 32 : 40), _icon(compact ? 18 : 22)
{
    setObjectName(QStringLiteral("FeatureTourButton:") + featureTourName(tour));
    setFixedSize(_target, _target);
    setToolTip(tooltipFor(tour));
    setSemantics(this, tooltipFor(tour), true);
}

QString FeatureTourButton::tooltipFor(FeatureTour tour) { return QStringLiteral("About ") + featureTourLabel(tour); }

void FeatureTourButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(AppColors::text(), 0.08));
        painter.drawEllipse(QRectF(rect()));
    }
    const QRectF box((width() - _icon) / 2.0, (height() - _icon) / 2.0, _icon, _icon);
    paintIcon(painter, box, QStringLiteral("info_outline"), std::nullopt, withAlpha(AppColors::text(), 0.55), _icon);
}

} // namespace lectorio
