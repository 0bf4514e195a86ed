/*
 * Blends the box's height between a stored starting height and the child's natural height with one
 * controller value that runs from 0 to 1. setChild and easeToChildHeight store the starting height
 * first and then restart the value. Each change of the value settles the layouts above and places
 * the widgets again. At 1 the outgoing widget is discarded and a box without a child hides.
 */
#include "shared/widgets/effects/animated_height_box.h"

#include "platform/motion_preference.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/layout/settle_layouts.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QResizeEvent>

#include <cmath>
#include <utility>

namespace lectorio {

AnimatedHeightBox::AnimatedHeightBox(std::chrono::milliseconds duration, QWidget *parent)
    : QWidget(parent), _duration(duration), _controller(new AnimationController(duration, this)),
      _curve(easeOutCubicCurve())
{
    // A value of 1 is the state of rest: shownHeight then gives the child's full height. It is set
    // before the signal is connected, so the handler does not run for it.
    _controller->setValue(1.0);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    hide();
    connect(_controller, &AnimationController::valueChanged, this, [this](double value) {
        if (value >= 1.0) {
            dropLeaving();
            if (!_child)
                hide();
        }
        settleLayoutsAbove(*this);
        place();
    });
}

bool AnimatedHeightBox::isAnimating() const { return _controller->isAnimating(); }

void AnimatedHeightBox::setChild(QWidget *child)
{
    // Read before _child, _leaving and _fromHeight change, because shownHeight works from the old
    // child and the old run. A hidden box at rest counts as 0 high, so its first child opens from
    // nothing.
    const int from = isVisible() || _controller->isAnimating() ? shownHeight(width()) : 0;
    dropLeaving();
    if (_child) {
        _child->removeEventFilter(this);
        // A child with a successor is discarded now; only one taken away without a successor stays
        // as _leaving, to be drawn while the box closes.
        if (child) {
            discardWidgetLater(_child);
        } else {
            _leaving = _child;
        }
    }
    _child = child;
    if (_child) {
        _child->setParent(this);
        _child->installEventFilter(this);
        _child->show();
        show();
    }
    _fromHeight = from;
    const std::chrono::milliseconds run = motionDuration(_duration);
    const int to = _child ? naturalHeight(_child, width()) : 0;
    // Recorded so that a later layout request at this same height does not start a second run in
    // easeToChildHeight.
    _easedTo = to;
    if (run.count() <= 0 || from == to || !isVisible()) {
        _controller->setValue(1.0);
        // Done here too, so that closing without a run does not hang on a value change being
        // reported; a second dropLeaving finds nothing and returns.
        if (!_child) {
            dropLeaving();
            hide();
        }
    } else {
        _controller->setValue(0.0);
        _controller->animateTo(1.0, run, _curve);
    }
    updateGeometry();
    place();
}

int AnimatedHeightBox::naturalHeight(const QWidget *widget, int width)
{
    if (!widget)
        return 0;
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

int AnimatedHeightBox::shownHeight(int width) const
{
    const int to = naturalHeight(_child, width);
    const double t = _controller->value();
    // From 40 to 100 at 0.25 this gives 40 + 60 * 0.25 = 55. The end height is measured on each
    // call, so a child that grows during a run moves the end with it.
    return int(std::lround(_fromHeight + (to - _fromHeight) * t));
}

QSize AnimatedHeightBox::sizeHint() const
{
    // While the box closes there is no child, so the leaving widget supplies the width.
    const QWidget *shown = _child ? _child : _leaving.data();
    const int width = shown ? shown->sizeHint().width() : 0;
    return {width, shownHeight(this->width() > 0 ? this->width() : width)};
}

QSize AnimatedHeightBox::minimumSizeHint() const { return {0, sizeHint().height()}; }

int AnimatedHeightBox::heightForWidth(int width) const { return shownHeight(width); }

void AnimatedHeightBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    // The size hint is the child's height at the box's width: a new width asks the layout again,
    // else a fixed box keeps the old height and its layout centres it in the new one.
    if (event->oldSize().width() != width())
        updateGeometry();
}

bool AnimatedHeightBox::eventFilter(QObject *watched, QEvent *event)
{
    // The child's own height changes follow at once unless they are eased.
    if (watched == _child && event->type() == QEvent::LayoutRequest) {
        if (_easesChildResizes)
            easeToChildHeight();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void AnimatedHeightBox::easeToChildHeight()
{
    const int to = naturalHeight(_child, width());
    // The exchange stores the new target and hands back the old one: after a run to 80, more
    // requests at 80 stop here, while one at 120 starts a new run.
    if (to == std::exchange(_easedTo, to))
        return;
    const std::chrono::milliseconds run = motionDuration(_duration);
    if (run.count() <= 0 || !isVisible() || height() == to) {
        _controller->setValue(1.0);
        return;
    }
    // From what shows now, whether or not a run was under way.
    _fromHeight = height();
    _controller->setValue(0.0);
    _controller->animateTo(1.0, run, _curve);
}

void AnimatedHeightBox::dropLeaving()
{
    if (!_leaving)
        return;
    // The pointer is cleared as the widget is handed over, so it cannot be discarded twice.
    discardWidgetLater(std::exchange(_leaving, nullptr));
}

void AnimatedHeightBox::place()
{
    // Anchored at the top at full height; the box clips what it does not show.
    for (QWidget *shown : {_child, _leaving.data()})
        if (shown)
            shown->setGeometry(0, 0, width(), naturalHeight(shown, width()));
}

} // namespace lectorio
