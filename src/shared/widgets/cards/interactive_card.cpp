#include "shared/widgets/cards/interactive_card.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QVBoxLayout>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kCardLiftMs = 160ms;
constexpr auto kCardScaleMs = 110ms;
constexpr double kCardLift = 3;
constexpr double kCardPressedScale = 0.98;

} // namespace

InteractiveCard::InteractiveCard(QWidget *child, std::function<void()> onTap, CornerRadii borderRadius, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _effect(new SurfaceEffect(this)),
      _shadowBlend(new AnimationController(kCardLiftMs, this)),
      _lift(new AnimationController(0ms, this, AnimationController::Bounds::unbounded)),
      _scale(new AnimationController(0ms, this, AnimationController::Bounds::unbounded))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    _scale->setValue(1.0);
    _fromShadows = _toShadows = _shadows();
    _shadowBlend->setValue(1.0);
    _effect->setCornerRadii(borderRadius);
    _effect->setShadowSource([this] { return shownShadows(); });
    setGraphicsEffect(_effect);
    connect(_shadowBlend, &AnimationController::valueChanged, _effect, &SurfaceEffect::refresh);
    connect(_lift, &AnimationController::valueChanged, this,
            [this](double lift) { _effect->setTranslation(QPointF(0, -lift)); });
    connect(_scale, &AnimationController::valueChanged, this, [this](double scale) { _effect->setScale(scale); });
    if (_onTap)
        setCursor(Qt::PointingHandCursor);

    PointerCallbacks callbacks;
    callbacks.enabled = [this] { return bool(_onTap); };
    callbacks.down = [this] { _setPressed(true); };
    callbacks.up = [this] { _setPressed(false); };
    callbacks.cancel = [this] { _setPressed(false); };
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    callbacks.hover = [this](bool hovered) { _setHover(hovered); };
    new PointerTracker(this, std::move(callbacks));
}

QList<BoxShadow> InteractiveCard::_shadows() const
{
    if (_pressed)
        return {{QColor::fromRgba(0x33000000), QPointF(0, 2), 6, 0}};
    if (!_hovered)
        return {{QColor::fromRgba(0x59000000), QPointF(0, 12), 22, -4},
                {QColor::fromRgba(0x40000000), QPointF(0, 5), 8, -1}};
    return {{QColor::fromRgba(0x66000000), QPointF(0, 12), 24, 0},
            {withAlpha(AppColors::primary(), 0.22), QPointF(0, 0), 18, 0}};
}

QList<BoxShadow> InteractiveCard::shownShadows() const
{
    return lerpShadows(_fromShadows, _toShadows, easeOutCurve().valueForProgress(_shadowBlend->value()));
}

double InteractiveCard::lift() const { return _lift->value(); }

double InteractiveCard::scale() const { return _scale->value(); }

void InteractiveCard::_setPressed(bool pressed)
{
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    follow();
}

void InteractiveCard::_setHover(bool hovered)
{
    if (hovered == _hovered && (hovered || !_pressed))
        return;
    _hovered = hovered;
    // Leaving drops the press too.
    if (!hovered)
        _pressed = false;
    follow();
}

void InteractiveCard::follow()
{
    _fromShadows = shownShadows();
    _toShadows = _shadows();
    _shadowBlend->setValue(0.0);
    _shadowBlend->animateTo(1.0, motionDuration(kCardLiftMs));
    _lift->animateTo(_hovered && !_pressed ? kCardLift : 0.0, motionDuration(kCardLiftMs), easeOutCurve());
    _scale->animateTo(_pressed ? kCardPressedScale : 1.0, motionDuration(kCardScaleMs), easeOutCurve());
    _effect->refresh();
}

} // namespace lectorio
