/*
 * Draws a button in one of three kinds and cross-fades its label with a turning arc while it is
 * busy. Taps and direct calls both go through press(), which runs the action only when the button
 * is available. One controller supplies the arc's angle and the other the share of spinner against
 * label, and the changes of both request a repaint. Availability and busyness are separate states:
 * setBusy() leaves availability as it is.
 */
#include "features/onboarding/presentation/widgets/welcome_button.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

namespace {

constexpr auto kBusyFade = std::chrono::milliseconds(220);

} // namespace

WelcomeButton::WelcomeButton(QString text, Look look, std::function<void()> onPressed, QWidget *parent)
    : TapSurface([this] { press(); }, parent), _text(std::move(text)), _look(std::move(look)),
      _onPressed(std::move(onPressed)), _spin(new AnimationController(std::chrono::milliseconds(900), this)),
      _busyFade(new AnimationController(kBusyFade, this))
{
    // The object name keeps the first text; setText() changes only the label and the semantics.
    setObjectName(QStringLiteral("WelcomeButton:") + _text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(int(_look.height));
    setSemantics(this, _text, true);
    connect(_spin, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // The _busy test matters when a fade in begins, where the value can still be 0 and the spinner
    // must go on.
    connect(_busyFade, &AnimationController::valueChanged, this, [this](double fade) {
        // The spinner turns until it has faded out.
        if (!_busy && fade <= 0)
            _spin->stop();
        update();
    });
}

void WelcomeButton::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    setSemantics(this, _text, true);
    update();
}

void WelcomeButton::setAvailable(bool available)
{
    _available = available;
    setTappable(available);
    update();
}

void WelcomeButton::setBusy(bool busy)
{
    if (busy == _busy)
        return;
    _busy = busy;
    // With animations disabled the arc is still shown but stands still. The second branch stops
    // the spinner when busyness ends before the fade has left 0, as no further fade value may
    // arrive to do it.
    if (busy && !MotionPreference::instance().animationsDisabled())
        _spin->repeat();
    else if (!busy && _busyFade->value() <= 0)
        _spin->stop();
    _busyFade->animateTo(busy ? 1 : 0, motionDuration(kBusyFade), QEasingCurve::InOutCubic);
    update();
}

double WelcomeButton::busyFade() const { return _busyFade->value(); }

void WelcomeButton::press()
{
    // Checked here as well as through setTappable(), because press() is public and can be called
    // without a tap.
    if (_available && _onPressed)
        _onPressed();
}

QSize WelcomeButton::sizeHint() const
{
    const QFontMetricsF metrics(kitFont(_look.fontSize, _look.weight));
    return {int(metrics.horizontalAdvance(_text) + 40), int(_look.height)};
}

void WelcomeButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Inset by 1 so the 1.2 wide outline, which reaches 0.6 beyond its path, isn't cut off at the
    // widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor primary = AppColors::primary();
    QColor label = _look.label ? _look.label() : (_look.kind == Kind::filled ? AppColors::background() : primary);
    if (!_available)
        label = _look.kind == Kind::filled ? AppColors::textMuted() : AppColors::textMuted();
    QPainterPath shape;
    shape.addRoundedRect(box, _look.radius, _look.radius);
    if (_look.kind == Kind::filled) {
        // Dimming scales the alpha and so keeps a fill's own transparency: 0.5 becomes 0.19.
        QColor fill = _look.fill ? _look.fill() : primary;
        if (!_available)
            fill.setAlphaF(fill.alphaF() * 0.38);
        if (isPressed())
            fill = fill.darker(112);
        painter.fillPath(shape, fill);
    } else if (_look.kind == Kind::outlined) {
        // Only the default outline is softened to 0.55; a colour given in the look is used as it
        // is.
        QColor outline = _look.outline ? _look.outline() : primary;
        if (!_look.outline)
            outline.setAlphaF(0.55);
        if (!_available)
            outline = AppColors::textMuted();
        if (outline.alpha() > 0)
            painter.strokePath(shape, QPen(outline, 1.2));
        if (isPressed())
            painter.fillPath(shape, QColor(primary.red(), primary.green(), primary.blue(), 28));
    } else if (isPressed()) {
        painter.fillPath(shape, QColor(label.red(), label.green(), label.blue(), 22));
    }
    const double fade = _busyFade->value();
    if (fade > 0) {
        painter.setOpacity(fade);
        const QRectF ring(width() / 2.0 - 10, height() / 2.0 - 10, 20, 20);
        painter.setPen(QPen(AppColors::background(), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign makes
        // the arc turn clockwise. A spin value of 0.25 starts it at -90°, and it spans 270°.
        painter.drawArc(ring.adjusted(1, 1, -1, -1), int(-_spin->value() * 360 * 16), 270 * 16);
    }
    if (fade >= 1)
        return;
    // Replaces the spinner's opacity, so the two shares add up to 1 during the cross-fade.
    painter.setOpacity(1 - fade);
    painter.setPen(label);
    painter.setFont(kitFont(_look.fontSize, _look.weight));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _text);
}

} // namespace lectorio
