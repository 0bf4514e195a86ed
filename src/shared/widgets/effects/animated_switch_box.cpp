/*
 * Swaps one child for another with two separate runs, a cross-fade and a change of height. For the
 * fade, show() takes a picture of the old and the new child and hides the new one; paintEvent
 * blends the two pictures until finishFade drops them and shows the real child. The height run
 * only asks the layout to measure again, and shownHeight supplies the height in between. Either
 * controller at 1 means that its run is over.
 */
#include "shared/widgets/effects/animated_switch_box.h"

#include "platform/motion_preference.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace lectorio {

AnimatedSwitchBox::AnimatedSwitchBox(AnimatedSwitchStyle style, QWidget *parent)
    : QWidget(parent), _style(std::move(style)), _fade(new AnimationController(_style.fade, this)),
      _size(new AnimationController(_style.size, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _fade->setValue(1.0);
    _size->setValue(1.0);
    connect(_fade, &AnimationController::valueChanged, this, [this](double value) {
        if (value >= 1.0)
            finishFade();
        update();
    });
    connect(_size, &AnimationController::valueChanged, this, [this] { updateGeometry(); });
}

bool AnimatedSwitchBox::show(QWidget *child, const QString &key)
{
    // A first child, an unchanged key, disabled motion or a hidden box all switch without a fade;
    // the child itself is still replaced.
    const bool crossFade = _hasChild && key != _key && motionDuration(_style.fade).count() > 0 && isVisible();
    // Measured while _child is still the old one, so the height run starts from what the box
    // shows.
    const int from = _hasChild ? shownHeight(width()) : 0;
    if (crossFade)
        _leaving = isFading() ? _incoming : (_child && _child->isVisible() ? _child->grab() : QPixmap());
    if (_child) {
        _child->removeEventFilter(this);
        _child->hide();
        _child->deleteLater();
    }
    _child = child;
    _key = key;
    _hasChild = true;
    child->setParent(this);
    child->installEventFilter(this);
    _fromHeight = from;
    _toHeight = naturalHeight(width());
    // Placed before the grab, so that the picture has the width and height the child will have
    // when it is shown for real.
    place();
    child->show();
    if (crossFade) {
        _incoming = child->grab();
        // Hidden for the length of the fade, or the child would cover the pictures painted by the
        // box beneath it.
        child->hide();
        _fade->setValue(0.0);
        _fade->animateTo(1.0, motionDuration(_style.fade), QEasingCurve::Linear);
    }
    if (_fromHeight != _toHeight && isVisible() && motionDuration(_style.size).count() > 0) {
        _size->setValue(0.0);
        _size->animateTo(1.0, motionDuration(_style.size), _style.sizeCurve);
    } else {
        _size->setValue(1.0);
    }
    updateGeometry();
    update();
    return crossFade;
}

bool AnimatedSwitchBox::isFading() const { return _fade->value() < 1.0; }

bool AnimatedSwitchBox::isResizing() const { return _size->isAnimating(); }

int AnimatedSwitchBox::targetHeight() const { return naturalHeight(width()); }

int AnimatedSwitchBox::naturalHeight(int width) const
{
    if (!_child)
        return 0;
    return _child->hasHeightForWidth() ? _child->heightForWidth(width) : _child->sizeHint().height();
}

int AnimatedSwitchBox::shownHeight(int width) const
{
    // At rest the child is measured afresh; during a run the two stored heights are blended, so
    // 100 to 60 at 0.5 gives 80.
    if (!_size->isAnimating())
        return naturalHeight(width);
    const double t = _size->value();
    return int(std::lround(_fromHeight + (_toHeight - _fromHeight) * t));
}

QSize AnimatedSwitchBox::sizeHint() const
{
    const int width = _child ? _child->sizeHint().width() : 0;
    return {width, shownHeight(this->width() > 0 ? this->width() : width)};
}

QSize AnimatedSwitchBox::minimumSizeHint() const { return {0, sizeHint().height()}; }

int AnimatedSwitchBox::heightForWidth(int width) const { return shownHeight(width); }

void AnimatedSwitchBox::followHeight()
{
    const int to = naturalHeight(width());
    place();
    // A layout request that leaves the natural height as it was only places the child again and
    // does not disturb a run under way.
    if (to == _toHeight)
        return;
    _fromHeight = shownHeight(width());
    _toHeight = to;
    if (isVisible() && motionDuration(_style.size).count() > 0) {
        _size->setValue(0.0);
        _size->animateTo(1.0, motionDuration(_style.size), _style.sizeCurve);
    }
    updateGeometry();
}

void AnimatedSwitchBox::finishFade()
{
    // The pictures go before the child returns, so both are not shown together.
    _leaving = {};
    _incoming = {};
    if (_child)
        _child->show();
}

void AnimatedSwitchBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->oldSize().width() != width()) {
        // A new width is not a change of content: the height follows at once.
        _toHeight = naturalHeight(width());
        // During a run the starting height stays and only the end moves, so the run carries on
        // towards the height at the new width.
        if (!_size->isAnimating())
            _fromHeight = _toHeight;
    }
    place();
}

void AnimatedSwitchBox::paintEvent(QPaintEvent *)
{
    if (!isFading())
        return;
    const double t = _fade->value();
    QPainter painter(this);
    if (!_leaving.isNull()) {
        // Both pictures share one t but have their own curves, so their opacities need not add up
        // to 1. The incoming picture is painted second and lies on top.
        painter.setOpacity(1.0 - _style.fadeOut.valueForProgress(t));
        painter.drawPixmap(0, 0, _leaving);
    }
    if (!_incoming.isNull()) {
        painter.setOpacity(_style.fadeIn.valueForProgress(t));
        painter.drawPixmap(0, 0, _incoming);
    }
}

bool AnimatedSwitchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _child && event->type() == QEvent::LayoutRequest)
        followHeight();
    return QWidget::eventFilter(watched, event);
}

void AnimatedSwitchBox::place()
{
    // Anchored at the top at its natural height; the box clips what it does not show.
    if (_child)
        _child->setGeometry(0, 0, width(), naturalHeight(width()));
}

} // namespace lectorio
