/*
 * Wraps the child in a graphics effect whose opacity follows an animation controller: setOpacity
 * starts a run, and each value the controller reports is passed on to the effect.
 */
#include "shared/widgets/effects/animated_opacity.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"
#include "utils/animation_controller.h"

#include <QVBoxLayout>

namespace lectorio {

AnimatedOpacity::AnimatedOpacity(QWidget *child, double opacity, std::chrono::milliseconds duration, QWidget *parent)
    : QWidget(parent), _child(child), _effect(new SurfaceEffect(this)),
      _value(new AnimationController(duration, this)), _duration(duration), _target(opacity)
{
    auto *layout = flushColumn(this);
    layout->addWidget(child);
    _value->setValue(opacity);
    // Set directly, because the controller's signal is connected only below.
    _effect->setOpacity(opacity);
    setGraphicsEffect(_effect);
    connect(_value, &AnimationController::valueChanged, this, [this](double value) { _effect->setOpacity(value); });
}

double AnimatedOpacity::opacity() const { return _value->value(); }

void AnimatedOpacity::setOpacity(double opacity)
{
    // Compared with the target, not with the shown value: asking for 0.5 again during a glide to
    // 0.5 lets that run go on.
    if (opacity == _target)
        return;
    _target = opacity;
    _value->animateTo(opacity, motionDuration(_duration));
}

} // namespace lectorio
