/*
 * Paints the pill by hand and drives its arrow from one animation run, started when the handle is
 * first shown with motion allowed. Each step of the run asks for a repaint, and the paint turns
 * the run's value into a height for the arrow.
 */
#include "features/hymns/presentation/now_playing/hymn_toaster_expand_handle.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

QFont expandHandleFont() { return kitFont(12, 700); }

} // namespace

HymnToasterExpandHandle::HymnToasterExpandHandle(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)),
      _nudge(new AnimationController(std::chrono::milliseconds(kNudgeMs), this))
{
    setObjectName(QStringLiteral("HymnToasterExpandHandle"));
    setSemantics(this, QStringLiteral("Open ") + _label, true);
    connect(_nudge, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// The first fifth of the run is a rest, then the remaining 0.8 is stretched to 0..3 and its
// fraction drives half a sine wave per hop. At 0.6, t is 1.5, the fraction 0.5, and the lift its
// full 3 pixels.
double HymnToasterExpandHandle::arrowLiftAt(double value)
{
    if (value <= 0.2 || value >= 1.0)
        return 0;
    const double t = (value - 0.2) / 0.8 * 3;
    return 3 * std::sin(std::numbers::pi * (t - std::floor(t)));
}

double HymnToasterExpandHandle::arrowLift() const { return arrowLiftAt(_nudge->value()); }

QSize HymnToasterExpandHandle::sizeHint() const
{
    const QFontMetricsF metrics(expandHandleFont());
    // 8 of padding on both sides, the 18 pixel arrow and a gap of 6: a label 80.2 wide asks for 81
    // + 40 = 121. paintEvent uses the same numbers, so change them together.
    return {int(std::ceil(metrics.horizontalAdvance(_label))) + 16 + 18 + 6, 26};
}

void HymnToasterExpandHandle::showEvent(QShowEvent *event)
{
    TapSurface::showEvent(event);
    // The flag stays false when motion is off, so a later show can still play the hops once motion
    // is allowed.
    if (_nudgeStarted || MotionPreference::instance().animationsDisabled())
        return;
    _nudgeStarted = true;
    _nudge->setValue(0);
    _nudge->forward();
}

void HymnToasterExpandHandle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor accent = accentOn(AppColors::surface());
    // Half a pixel in on each side keeps the one-pixel outline whole inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withAlpha(accent, 0.35), 1));
    painter.setBrush(withAlpha(accent, isPressed() ? 0.16 : 0.08));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    // y grows downwards, so taking the lift away raises the arrow.
    const QRectF arrow(8, (height() - 18) / 2.0 - arrowLift(), 18, 18);
    paintIcon(painter, arrow, QStringLiteral("keyboard_arrow_up"), std::nullopt, accent, 18);
    painter.setPen(accent);
    painter.setFont(expandHandleFont());
    painter.drawText(QRectF(8 + 18 + 6, 0, width() - 8 - 18 - 6 - 8, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     _label);
}

} // namespace lectorio
