/*
 * Switches content widgets by animating grabbed pictures while the live widget stays hidden. A new
 * key grabs both sides, then runs one progress value from 0 to 1, from which the paint event
 * derives both opacities and the slide. At 1 the pictures are dropped and the live widget is
 * shown.
 */
#include "shared/widgets/effects/keyed_slide_switcher.h"

#include "platform/motion_preference.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

KeyedSlideSwitcher::KeyedSlideSwitcher(std::chrono::milliseconds duration, double slideShare, QWidget *parent)
    : QWidget(parent), _duration(duration), _slideShare(slideShare), _switch(new AnimationController(duration, this))
{
    _switch->setValue(1.0);
    connect(_switch, &AnimationController::valueChanged, this, [this](double value) {
        if (value >= 1.0)
            _finishSwitch();
        update();
    });
}

bool KeyedSlideSwitcher::show(QWidget *content, const QString &key)
{
    // A different widget passed under the same key is discarded, so the caller must not keep using
    // it. If the shown content has been destroyed, the same key switches again.
    if (key == _key && _content) {
        if (content != _content)
            content->deleteLater();
        return false;
    }
    // A switch during a switch fades out the picture that was coming in.
    if (!switching())
        _leavingPicture = _content && _content->isVisible() ? _content->grab() : QPixmap();
    else
        _leavingPicture = _incomingPicture;
    if (_content)
        _content->deleteLater();
    _content = content;
    _key = key;
    content->setParent(this);
    _place();
    content->show();
    // The grab needs the final geometry, so it follows _place(); the previous incoming picture was
    // already copied to the leaving side if it was still needed.
    _incomingPicture = content->grab();
    content->hide();
    _switch->setValue(0.0);
    _switch->animateTo(1.0, motionDuration(_duration), QEasingCurve::Linear);
    // Covers an animation already at its end when animateTo() returns; finishing twice does no
    // harm.
    if (_switch->value() >= 1.0)
        _finishSwitch();
    update();
    return true;
}

bool KeyedSlideSwitcher::switching() const { return _switch->value() < 1.0; }

double KeyedSlideSwitcher::progress() const { return _switch->value(); }

void KeyedSlideSwitcher::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _place();
}

void KeyedSlideSwitcher::paintEvent(QPaintEvent *)
{
    if (!switching())
        return;
    const double t = _switch->value();
    const double in = easeOutCubicCurve().valueForProgress(t);
    const double out = easeInCubicCurve().valueForProgress(t);
    QPainter painter(this);
    if (!_leavingPicture.isNull()) {
        painter.setOpacity(1.0 - out);
        painter.drawPixmap(0, 0, _leavingPicture);
    }
    if (!_incomingPicture.isNull()) {
        painter.setOpacity(in);
        // With a share of 0.1, a width of 400 and `in` at 0.5, the picture sits 20 px right of its
        // place.
        painter.drawPixmap(int(std::lround((1.0 - in) * _slideShare * width())), 0, _incomingPicture);
    }
}

void KeyedSlideSwitcher::_finishSwitch()
{
    _leavingPicture = {};
    _incomingPicture = {};
    if (_content)
        _content->show();
}

void KeyedSlideSwitcher::_place()
{
    if (_content)
        _content->setGeometry(rect());
}

} // namespace lectorio
