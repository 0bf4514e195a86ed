#include "shared/widgets/effects/box_tone_blend.h"

#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace lectorio {

BoxToneBlend::BoxToneBlend(std::chrono::milliseconds duration, QWidget *owner, BoxTones rest)
    : _from(std::move(rest)), _clock(new AnimationController(duration, owner))
{
    _clock->setValue(1);
    QObject::connect(_clock, &AnimationController::valueChanged, owner, qOverload<>(&QWidget::update));
}

BoxTones BoxToneBlend::at(const BoxTones &target) const
{
    const double t = _clock->value();
    return {lerpColor(_from.border, target.border, t), lerpColor(_from.fill, target.fill, t),
            lerpColor(_from.ink, target.ink, t)};
}

void BoxToneBlend::restart(const BoxTones &shownTarget)
{
    _from = at(shownTarget);
    _clock->setValue(0);
    _clock->forward();
}

bool BoxToneBlend::isRunning() const
{
    return _clock->isAnimating();
}

void paintToneBox(QPainter &painter, const BoxTones &tones, const QRectF &box)
{
    painter.setPen(QPen(tones.border, 1.5));
    painter.setBrush(tones.fill);
    painter.drawRoundedRect(box, 12, 12);
    painter.setPen(tones.ink);
}

} // namespace lectorio
