/*
 * Turns pointer callbacks into three running values: shadow blend, lift and scale. The setters
 * change the hovered and pressed flags and hand over to follow(), which aims the animations at the
 * new state. Each animation step emits changed(), upon which the drawing side reads
 * shownShadows(), lift() and scale() again.
 */
#include "shared/widgets/cards/interactive_card_feedback.h"

#include "platform/motion_preference.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QWidget>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kCardLiftMs = 160ms;
constexpr auto kCardScaleMs = 110ms;
constexpr double kCardLift = 3;
constexpr double kCardPressedScale = 0.98;

} // namespace

InteractiveCardFeedback::InteractiveCardFeedback(QWidget *target, std::function<void()> onTap)
    : QObject(target), _onTap(std::move(onTap)), _shadowBlend(new AnimationController(kCardLiftMs, this)),
      _lift(new AnimationController(0ms, this, AnimationController::Bounds::unbounded)),
      _scale(new AnimationController(0ms, this, AnimationController::Bounds::unbounded))
{
    // The resting values are set before the signals are connected, so building the object emits no
    // changed(). Equal shadow lists and a finished blend mean nothing is in motion yet.
    _scale->setValue(1.0);
    _fromShadows = _toShadows = targetShadows();
    _shadowBlend->setValue(1.0);
    for (AnimationController *motion : {_shadowBlend, _lift, _scale})
        connect(motion, &AnimationController::valueChanged, this, &InteractiveCardFeedback::changed);
    if (_onTap)
        target->setCursor(Qt::PointingHandCursor);

    PointerCallbacks callbacks;
    callbacks.enabled = [this] { return bool(_onTap); };
    callbacks.down = [this] { setPressed(true); };
    callbacks.up = [this] { setPressed(false); };
    callbacks.cancel = [this] { setPressed(false); };
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    callbacks.hover = [this](bool hovered) { setHovered(hovered); };
    new PointerTracker(target, std::move(callbacks));
}

QList<BoxShadow> InteractiveCardFeedback::targetShadows() const
{
    // Pressed is tested first because a card pressed with the mouse is usually hovered as well.
    if (_pressed)
        return {{QColor::fromRgba(0x33000000), QPointF(0, 2), 6, 0}};
    if (!_hovered)
        return {{QColor::fromRgba(0x59000000), QPointF(0, 12), 22, -4},
                {QColor::fromRgba(0x40000000), QPointF(0, 5), 8, -1}};
    return {{QColor::fromRgba(0x66000000), QPointF(0, 12), 24, 0},
            {withAlpha(AppColors::primary(), 0.22), QPointF(0, 0), 18, 0}};
}

QList<BoxShadow> InteractiveCardFeedback::shownShadows() const
{
    // The easing is applied here, on reading, because follow() gives the blend no curve; lift and
    // scale receive theirs in animateTo().
    return lerpShadows(_fromShadows, _toShadows, easeOutCurve().valueForProgress(_shadowBlend->value()));
}

double InteractiveCardFeedback::lift() const { return _lift->value(); }

double InteractiveCardFeedback::scale() const { return _scale->value(); }

void InteractiveCardFeedback::setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    follow();
}

void InteractiveCardFeedback::setHovered(bool hovered)
{
    // A repeated leave still goes through while the card is pressed. A press without hover, as by
    // touch, has _hovered false and _pressed true, and setHovered(false) must then clear the
    // press.
    if (hovered == _hovered && (hovered || !_pressed))
        return;
    _hovered = hovered;
    // Leaving drops the press too.
    if (!hovered)
        _pressed = false;
    follow();
}

void InteractiveCardFeedback::follow()
{
    // The shadows on show must be read before the target and the blend are overwritten. They
    // become the new start, so resetting the blend to 0 changes nothing visible, even when the
    // last blend was only halfway.
    _fromShadows = shownShadows();
    _toShadows = targetShadows();
    _shadowBlend->setValue(0.0);
    _shadowBlend->animateTo(1.0, motionDuration(kCardLiftMs));
    // A press cancels the lift even while the mouse is still over the card.
    _lift->animateTo(_hovered && !_pressed ? kCardLift : 0.0, motionDuration(kCardLiftMs), easeOutCurve());
    _scale->animateTo(_pressed ? kCardPressedScale : 1.0, motionDuration(kCardScaleMs), easeOutCurve());
    emit changed();
}

} // namespace lectorio
