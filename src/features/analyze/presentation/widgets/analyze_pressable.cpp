/*
 * Lets a card sink under the finger by driving one press value between 0 and 1. Pointer down, up
 * and cancel set its target, and each step hands the new scale to the surface's effect and makes
 * it refresh. The scale and the shadows are both worked out from that value, so they stay in step.
 */
#include "features/analyze/presentation/widgets/analyze_pressable.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QVBoxLayout>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr auto kPressMs = 120ms;
constexpr double kPressedScale = 0.97;

// Adding 0.5 before the cut to int rounds the alpha to the nearest step: 0.28 gives 71 here, and
// 0.12 gives 31 below.
const BoxShadow kRestingShadow{QColor(0, 0, 0, int(0.28 * 255 + 0.5)), QPointF(0, 7), 16, 0};
const BoxShadow kPressedShadow{QColor(0, 0, 0, int(0.12 * 255 + 0.5)), QPointF(0, 2), 5, 0};

} // namespace

AnalyzePressable::AnalyzePressable(QWidget *child, std::function<void()> onTap, double radius, QMargins padding,
                                   QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _surface(padding.isNull() ? this : new QWidget(this)),
      _effect(new SurfaceEffect(_surface)), _press(new AnimationController(kPressMs, this))
{
    // Without padding the widget is its own surface. With padding the surface is a child inside
    // the margins, and since the pointer tracker and the cursor sit on the surface, the margins
    // stay inert.
    if (_surface != this) {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(padding);
        outer->addWidget(_surface);
    }
    auto *inner = flushColumn(_surface);
    if (child)
        inner->addWidget(child);
    _effect->setCornerRadii(CornerRadii::all(radius));
    // The effect asks for the shadows through this callback instead of being handed them, so the
    // press value must be current whenever it does.
    _effect->setShadowSource([this] { return shownShadows(); });
    _surface->setGraphicsEffect(_effect);
    _surface->setCursor(Qt::PointingHandCursor);
    connect(_press, &AnimationController::valueChanged, this, [this] {
        _effect->setScale(scale());
        _effect->refresh();
    });

    PointerCallbacks callbacks;
    callbacks.down = [this] { _set(true); };
    callbacks.up = [this] { _set(false); };
    callbacks.cancel = [this] { _set(false); };
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    new PointerTracker(_surface, std::move(callbacks));
}

// The effect outlives this part of the object while the widget is torn down.
AnalyzePressable::~AnalyzePressable() { _effect->setShadowSource({}); }

double AnalyzePressable::scale() const
{
    // Halfway through the press, at 0.5, this is 0.985.
    return 1.0 + (kPressedScale - 1.0) * _press->value();
}

QList<BoxShadow> AnalyzePressable::shownShadows() const
{
    return lerpShadows({kRestingShadow}, {kPressedShadow}, _press->value());
}

void AnalyzePressable::setCardInsets(const QMargins &insets) { _effect->setShadowInsets(insets.toMarginsF()); }

void AnalyzePressable::_set(bool pressed)
{
    // A repeated state is dropped, so a cancel that follows an up does not start the animation
    // again.
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _press->animateTo(pressed ? 1.0 : 0.0, motionDuration(kPressMs), easeOutCurve());
}

} // namespace lectorio
