/*
 * Draws a key as two rounded shapes, a base and a face that slides down over it while the key is
 * held. Whether the key is enabled is settled once, in the constructor, by whether a callback was
 * given, and the colours follow from that. A press arrives through pressChanged and sets an
 * animation going; each step of it repaints, and paintEvent puts the face at the current sink.
 */
#include "shared/widgets/buttons/quiz_push_button.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kSinkMs = 70ms;
constexpr double kKeyRadius = 16;

} // namespace

// The callback is copied into the base, not moved, because _enabled is worked out from the same
// parameter afterwards; a move could leave it empty and the key disabled. The controller is
// unbounded since its value is a distance up to kDepth, not a fraction of 1.
QuizPushButton::QuizPushButton(QString label, QColor color, std::function<void()> onPressed,
                               QuizPushButtonOptions options, QWidget *parent)
    : TapSurface(onPressed, parent), _label(std::move(label)), _color(std::move(color)), _enabled(bool(onPressed)),
      _options(std::move(options)), _sink(new AnimationController(0ms, this, AnimationController::Bounds::unbounded))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rounded up so that a fractional face height still fits: 52 gives 57, and 52.5 gives 58.
    setFixedHeight(int(std::ceil(_options.height + kDepth)));
    // A disabled key takes no pointer at all and keeps the default cursor.
    setEnabled(_enabled);
    setSemantics(this, _label, true);
    connect(_sink, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void QuizPushButton::pressChanged(bool pressed) { _set(pressed); }

void QuizPushButton::_set(bool pressed)
{
    // A repeated report of the same state must not start the animation again.
    if (pressed == _pressed)
        return;
    _pressed = pressed;
    _sink->animateTo(_pressed && _enabled ? kDepth : 0.0, motionDuration(kSinkMs), easeOutCurve());
}

double QuizPushButton::sink() const { return _sink->value(); }

QColor QuizPushButton::faceColour() const
{
    return _enabled ? _color : _options.disabledColor.value_or(AppColors::border());
}

QColor QuizPushButton::textColour() const
{
    return _enabled ? legibleOn(_color) : _options.disabledTextColor.value_or(AppColors::textMuted());
}

QColor QuizPushButton::baseColour() const
{
    // Disabled, the base takes the face's own colour, so no edge shows and the key looks flat.
    return _enabled ? lerpColor(faceColour(), Qt::black, 0.36) : faceColour();
}

QSize QuizPushButton::sizeHint() const { return {200, int(std::ceil(_options.height + kDepth))}; }

void QuizPushButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double w = width();
    // With a face of 52 the base covers 5 to 57. The face covers 0 to 52 at rest and 5 to 57 when
    // fully sunk, which hides the base.
    painter.fillPath(roundedPath(QRectF(0, kDepth, w, height() - kDepth), CornerRadii::all(kKeyRadius)), baseColour());
    const QRectF face(0, sink(), w, _options.height);
    const QPainterPath facePath = roundedPath(face, CornerRadii::all(kKeyRadius));
    painter.fillPath(facePath, faceColour());
    if (!_enabled && _options.disabledBorderColor) {
        QPen outline(*_options.disabledBorderColor, 1.5);
        // The 1.5-wide stroke runs 0.75 inside the face, so its outer edge meets the face's edge;
        // the radius shrinks by as much to keep the corners parallel.
        painter.strokePath(roundedPath(face.adjusted(0.75, 0.75, -0.75, -0.75), CornerRadii::all(kKeyRadius - 0.75)),
                           outline);
    }
    painter.setFont(kitFont(15, 800, 1.2));
    painter.setPen(textColour());
    painter.drawText(face, Qt::AlignCenter | Qt::TextSingleLine, shownLabel());
}

} // namespace lectorio
