/*
 * Paints an icon and the word "Open" on an accent pill and pops the chip in through a graphics
 * effect. The first show starts the entrance controller; each of its values passes through the
 * easing curve in entrance(), and follow() turns the result into the effect's scale and opacity.
 * paintEvent() takes no part in the animation and draws the chip at full size.
 */
#include "shared/widgets/pills/open_hint_chip.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <utility>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kHintEntrance{220};
constexpr double kHintHeight = 22;
constexpr double kHintIcon = 12;

QFont openHintFont() { return kitFont(11, 700); }

} // namespace

OpenHintChip::OpenHintChip(QString semanticLabel, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _entrance(new AnimationController(kHintEntrance, this)),
      _pop(new SurfaceEffect(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, semanticLabel, true);
    // Half of kHintHeight, which makes the ends fully round. paintEvent() fills its path with the
    // same radius, so a new height means changing both.
    _pop->setCornerRadii(CornerRadii::all(11));
    _pop->setShadows({{QColor(0, 0, 0, 64), QPointF(0, 1), 4, 0}});
    setGraphicsEffect(_pop);
    connect(_entrance, &AnimationController::valueChanged, this, [this] { follow(); });
    // The controller has not signalled a value yet, so the effect is put in its starting state by
    // hand.
    follow();
}

// The curve can run past 1 before it settles: at 1.05 the scale is 1.015, but opacity has to stop
// at 1.
double OpenHintChip::opacityAt(double t) { return std::clamp(t, 0.0, 1.0); }

double OpenHintChip::entrance() const { return easeOutBackCurve().valueForProgress(_entrance->value()); }

void OpenHintChip::follow()
{
    const double t = entrance();
    _pop->setScale(scaleAt(t));
    _pop->setOpacity(opacityAt(t));
}

void OpenHintChip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // exchange() returns the old flag: false on the first show, true on later ones. A chip hidden
    // and shown again therefore does not replay its entrance.
    if (std::exchange(_shown, true))
        return;
    _entrance->animateTo(1.0, motionDuration(kHintEntrance));
}

QSize OpenHintChip::sizeHint() const
{
    const QFontMetricsF metrics(openHintFont());
    // Padding 8, icon 12, gap 3, text, padding 8: a text 28.4 wide gives 59.4, rounded up to 60.
    // The height does not depend on the font.
    return {int(std::ceil(8 + kHintIcon + 3 + metrics.horizontalAdvance(QStringLiteral("Open")) + 8)), int(kHintHeight)};
}

void OpenHintChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.fillPath(roundedPath(rect().toRectF(), CornerRadii::all(11)), AppColors::accent());
    const QColor content = legibleOn(AppColors::accent());
    const double mid = height() / 2.0;
    paintIcon(painter, QRectF(8, mid - kHintIcon / 2, kHintIcon, kHintIcon), QStringLiteral("arrow_outward"), std::nullopt,
              content, kHintIcon);
    painter.setFont(openHintFont());
    painter.setPen(content);
    painter.drawText(QRectF(8 + kHintIcon + 3, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QStringLiteral("Open"));
}

} // namespace lectorio
