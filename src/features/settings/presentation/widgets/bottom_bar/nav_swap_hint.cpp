/*
 * Paints a looping hint for one slot: a line traces the slot's outline while a fingertip rises
 * from below, then both fade. A phase from 0 to 1 is turned into plain numbers by swapHintFrame
 * and those are drawn by paintSwapHint, with no state kept between frames. paintSlotTrace is
 * shared with the bar replica, which uses it for the real hold's progress.
 */
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_hint.h"

#include "platform/motion_preference.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

// Inset and radius equal the replica's frame margin and frame radius, so the trace runs along the
// frame; change them together.
constexpr double kTraceInset = 3;
constexpr double kTraceRadius = 14;
constexpr double kHintDrawShare = 0.7;
constexpr double kHintFingerRadius = 13;

} // namespace

void paintSlotTrace(QPainter &painter, const QSizeF &size, double progress, double opacity)
{
    if (progress <= 0 || opacity <= 0)
        return;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(kTraceInset, kTraceInset, size.width() - 2 * kTraceInset, size.height() - 2 * kTraceInset), kTraceRadius,
                           kTraceRadius);
    const double share = std::clamp(progress, 0.0, 1.0);
    // The path's own start and direction; the part up to `share` of its length.
    QPainterPath segment;
    // Cuts the outline into steps of about 2 px, at least eight. A 72 by 68 slot has an outline of
    // roughly 232 px and so 115 steps. At share 0.5 the loop runs to step 58, and min() pulls that
    // last point back from 0.504 to exactly 0.5.
    const int steps = std::max(8, int(outline.length() / 2));
    const int last = int(std::ceil(steps * share));
    segment.moveTo(outline.pointAtPercent(0));
    for (int i = 1; i <= last; ++i)
        segment.lineTo(outline.pointAtPercent(std::min(share, double(i) / steps)));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(withAlpha(AppColors::accent(), 0.85 * opacity), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(segment);
    painter.restore();
}

// The first 70 percent of the phase draws, the rest fades: t 0.35 gives progress 0.5 at full
// opacity, t 0.85 gives progress 1 and fade 0.5.
SwapHintFrame swapHintFrame(double t, const QSizeF &slot)
{
    SwapHintFrame frame;
    const double p = std::clamp(t / kHintDrawShare, 0.0, 1.0);
    frame.progress = p;
    frame.fade = t <= kHintDrawShare ? 1.0 : std::clamp(1 - (t - kHintDrawShare) / (1 - kHintDrawShare), 0.0, 1.0);
    const double f = frame.fade;
    // The finger arrives well before the trace ends, at progress 0.45, which is t 0.315.
    const double e = easeOutCurve().valueForProgress(std::clamp(p / 0.45, 0.0, 1.0));
    // In a slot 68 px high the centre rises from y 113 to 87. With the halo's largest radius of 26
    // px the hint stays within 71 px below the slot, inside the replica's kOverflowBelow of 76; a
    // larger travel or radius would need more room there.
    frame.fingerCentre = QPointF(slot.width() / 2, slot.height() + 13 + 26 * (1 - e) + 6);
    frame.haloRadius = kHintFingerRadius * (1.5 + 0.5 * p);
    frame.haloOpacity = 0.16 * f * p;
    frame.tipRadius = kHintFingerRadius * (1 - 0.14 * p);
    frame.tipOpacity = 0.32 * f;
    frame.ringOpacity = 0.9 * f;
    return frame;
}

// Expects the painter's origin at the slot's top left corner. At phase 0 nothing is drawn, not
// even the finger.
void paintSwapHint(QPainter &painter, const QSizeF &slot, double t)
{
    const SwapHintFrame frame = swapHintFrame(t, slot);
    if (frame.progress <= 0)
        return;
    paintSlotTrace(painter, slot, frame.progress, frame.fade);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::accent(), frame.haloOpacity));
    painter.drawEllipse(frame.fingerCentre, frame.haloRadius, frame.haloRadius);
    painter.setBrush(withAlpha(AppColors::text(), frame.tipOpacity));
    painter.drawEllipse(frame.fingerCentre, frame.tipRadius, frame.tipRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(AppColors::accent(), frame.ringOpacity), 2));
    painter.drawEllipse(frame.fingerCentre, frame.tipRadius, frame.tipRadius);
    painter.restore();
}

NavSwapHint::NavSwapHint(QWidget *parent)
    : QWidget(parent), _c(new AnimationController(std::chrono::milliseconds(kPeriodMs), this))
{
    setObjectName(QStringLiteral("NavSwapHint"));
    // The hint covers the whole replica and lies on top, so without this it would take the taps
    // meant for the slots.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(_c, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The setting changes where phase() gets its value, and with animations off no tick may come
    // to trigger the repaint.
    connect(&MotionPreference::instance(), &MotionPreference::animationsDisabledChanged, this,
            qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_c);
}

void NavSwapHint::setSlotRect(const QRectF &slot)
{
    _slot = slot;
    update();
}

// With animations disabled the hint stands still at one fixed phase instead of disappearing.
double NavSwapHint::phase() const
{
    return MotionPreference::instance().animationsDisabled() ? kStillPhase : _c->value();
}

void NavSwapHint::paintEvent(QPaintEvent *)
{
    // The rectangle stays empty until the replica's first layout passes one in.
    if (_slot.isEmpty())
        return;
    QPainter painter(this);
    painter.translate(_slot.topLeft());
    paintSwapHint(painter, _slot.size(), phase());
}

} // namespace lectorio
