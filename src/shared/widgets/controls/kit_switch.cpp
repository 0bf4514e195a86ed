/*
 * Draws an on/off switch that never flips itself: a tap or key only passes the opposite value to
 * the callback. The owner answers with setValue, which stores the value and starts the slide; each
 * animation step then repaints track and thumb from one progress number between 0 for off and 1
 * for on.
 */
#include "shared/widgets/controls/kit_switch.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QKeyEvent>
#include <QPainter>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kSwitchSlide{140};

} // namespace

KitSwitch::KitSwitch(bool value, std::function<void(bool)> onChanged, QString semanticLabel, QWidget *parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)), _thumb(new AnimationController(kSwitchSlide, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Tab, not a click, gives it the focus, as the kit's buttons.
    setFocusPolicy(Qt::TabFocus);
    if (!semanticLabel.isEmpty())
        setSemantics(this, semanticLabel, true);
    // Placed directly at its end, so a switch that starts on does not slide in.
    _thumb->setValue(value ? 1.0 : 0.0);
    connect(_thumb, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    PointerCallbacks callbacks;
    callbacks.tap = [this] {
        if (_onChanged)
            _onChanged(!_value);
    };
    new PointerTracker(this, std::move(callbacks));
}

void KitSwitch::keyPressEvent(QKeyEvent *event)
{
    const bool flips = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keypad Enter carries the keypad modifier, so that one is ignored; with Ctrl, Shift or
    // another modifier the key goes to the base class.
    if (!flips || (event->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key flips once: its repeats are swallowed here.
    if (!event->isAutoRepeat() && _onChanged)
        _onChanged(!_value);
}

void KitSwitch::setValue(bool value)
{
    if (value == _value)
        return;
    _value = value;
    _thumb->animateTo(value ? 1.0 : 0.0, motionDuration(kSwitchSlide), easeOutCurve());
}

void KitSwitch::setScale(double scale)
{
    _scale = scale;
    // The size policy is fixed, so the layout must read the new sizeHint; at 0.5 that is 20 by 12.
    updateGeometry();
    update();
}

QSize KitSwitch::sizeHint() const
{
    return {qRound(40 * _scale), qRound(24 * _scale)};
}

void KitSwitch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double t = _thumb->value();
    // With the origin at the left edge's middle, scaling keeps the track vertically centred in
    // whatever height the widget has.
    painter.translate(0, height() / 2.0);
    painter.scale(_scale, _scale);
    const QRectF track(0, -12, 40, 24);
    paintPill(painter, track, lerpColor(AppColors::border(), AppColors::primary(), t));
    const double diameter = 18;
    // The thumb keeps 3 units from either end: it travels 40 - 6 - 18 = 16 units, from x = 3 when
    // off through 11 halfway to 19 when on.
    const double x = track.left() + 3 + t * (track.width() - 6 - diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lerpColor(AppColors::surface(), AppColors::background(), t));
    painter.drawEllipse(QRectF(x, track.top() + 3, diameter, diameter));
}

} // namespace lectorio
