#include "shared/widgets/effects/animated_reveal.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/height_for_width.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace lectorio {

AnimatedReveal::AnimatedReveal(QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration,
                               QWidget *parent)
    : QWidget(parent), _child(child), _delay(delay), _controller(new AnimationController(duration, this)),
      _fade(new SurfaceEffect(this))
{
    if (_child)
        _child->setParent(this);
    _fade->setOpacity(0.0);
    setGraphicsEffect(_fade);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    connect(_controller, &AnimationController::valueChanged, this, [this] {
        _fade->setOpacity(revealed());
        updateGeometry();
    });
}

double AnimatedReveal::revealed() const { return easeOutCubicCurve().valueForProgress(_controller->value()); }

// The child is in no layout of ours: when it grows or shrinks (a row that
// gains a topic), this box takes its new height instead of squeezing it.
bool AnimatedReveal::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

void AnimatedReveal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_scheduled)
        return;
    _scheduled = true;
    if (_delay.count() <= 0) {
        start();
        return;
    }
    // Only if still shown when the delay ends.
    QTimer::singleShot(_delay, this, [self = QPointer<AnimatedReveal>(this)] {
        if (self && self->isVisible())
            self->start();
    });
}

void AnimatedReveal::start()
{
    _started = true;
    if (MotionPreference::instance().animationsDisabled())
        _controller->setValue(1.0);
    else
        _controller->forward();
}

int AnimatedReveal::childHeightAt(int width) const
{
    if (!_child)
        return 0;
    return _child->hasHeightForWidth() ? _child->heightForWidth(width) : _child->sizeHint().height();
}

QSize AnimatedReveal::sizeHint() const
{
    if (!_child)
        return {0, 0};
    const QSize full = _child->sizeHint();
    return {full.width(), int(std::ceil(full.height() * revealed()))};
}

bool AnimatedReveal::hasHeightForWidth() const { return true; }

int AnimatedReveal::heightForWidth(int width) const { return int(std::ceil(childHeightAt(width) * revealed())); }

void AnimatedReveal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChild();
}

void AnimatedReveal::placeChild()
{
    // Anchored at the top at its full height; this box clips what is not yet shown.
    if (_child)
        _child->setGeometry(0, 0, width(), childHeightAt(width()));
}

} // namespace lectorio
