/*
 * Draws a tappable row around a child widget, with a chevron the row paints itself. Pointer
 * callbacks set the hover and press flags, and follow() turns those flags into targets for the
 * tint, shift and scale animations. Tint and shift changes schedule a repaint that reads the
 * current values, while scale changes go straight to the graphics effect.
 */
#include "shared/widgets/controls/pressable_row.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/gestures/key_tap.h"
#include "shared/widgets/gestures/pointer_tracker.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

namespace {

using namespace std::chrono_literals;

constexpr auto kRowTintMs = 130ms;
constexpr auto kRowScaleMs = 110ms;
constexpr double kRowPressedTint = 0.12;
constexpr double kRowHoverTint = 0.06;
// A fraction of the chevron's width: 0.22 of 16 px moves it about 3.5 px to the right.
constexpr double kRowPressedShift = 0.22;
constexpr double kRowPressedScale = 0.985;

} // namespace

PressableRow::PressableRow(QWidget *child, std::function<void()> onTap, QMargins insets, CornerRadii borderRadius,
                           QString semanticLabel, QWidget *parent)
    : QWidget(parent), _onTap(std::move(onTap)), _insets(insets), _radius(borderRadius),
      _effect(new SurfaceEffect(this)),
      _tint(new AnimationController(0ms, this, AnimationController::Bounds::unbounded)),
      _shift(new AnimationController(0ms, this, AnimationController::Bounds::unbounded)),
      _scale(new AnimationController(0ms, this, AnimationController::Bounds::unbounded))
{
    // The chevron is painted and not part of the layout, so the right margin has to keep its space
    // free: a right inset of 12 becomes 12 + 6 + 16 = 34.
    auto *layout = paddedRow(this, QMargins(insets.left(), insets.top(), insets.right() + kChevronGap + kChevron, insets.bottom()), 0);
    if (child)
        layout->addWidget(child, 1);
    // The scale rests at 1, unlike the tint and the shift, which rest at 0. Without this, scale()
    // would not report full size before the first press.
    _scale->setValue(1.0);
    setGraphicsEffect(_effect);
    setCursor(Qt::PointingHandCursor);
    if (_onTap)
        tapOnKeys(*this, [this] { _onTap(); });
    setSemantics(this, semanticLabel, true);
    connect(_tint, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_shift, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_scale, &AnimationController::valueChanged, this, [this](double scale) { _effect->setScale(scale); });

    PointerCallbacks callbacks;
    callbacks.down = [this] {
        _pressed = true;
        follow();
    };
    callbacks.up = [this] {
        _pressed = false;
        follow();
    };
    // Copied before the callbacks are moved into the tracker. A cancelled press releases the row
    // as a normal one does, but does not run the action, which hangs on tap alone.
    callbacks.cancel = callbacks.up;
    callbacks.tap = [this] {
        if (_onTap)
            _onTap();
    };
    // Leaving drops only the hover tint; a press lasts until it ends.
    callbacks.hover = [this](bool hovered) {
        _hovered = hovered;
        follow();
    };
    _tracker = new PointerTracker(this, std::move(callbacks));
}

// The tracker goes first: a row taken down under the pointer is sent a leave
// while its children (the animations) are being deleted.
PressableRow::~PressableRow() { delete _tracker; }

double PressableRow::tintAlpha() const { return _tint->value(); }

double PressableRow::chevronShift() const { return _shift->value(); }

double PressableRow::scale() const { return _scale->value(); }

void PressableRow::follow()
{
    // A press outranks hover: the tint goes from 0.06 to 0.12 on a press and returns to 0.06 if
    // the pointer is still over the row at release.
    const double tint = _pressed ? kRowPressedTint : _hovered ? kRowHoverTint : 0.0;
    _tint->animateTo(tint, motionDuration(kRowTintMs), easeOutCurve());
    _shift->animateTo(_pressed ? kRowPressedShift : 0.0, motionDuration(kRowTintMs), easeOutCurve());
    _scale->animateTo(_pressed ? kRowPressedScale : 1.0, motionDuration(kRowScaleMs), easeOutCurve());
    // The chevron's colour depends on the flags and not on an animated value, so it needs a
    // repaint of its own.
    update();
}

void PressableRow::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (_tint->value() > 0)
        painter.fillPath(roundedPath(rect().toRectF(), _radius), withAlpha(AppColors::primary(), _tint->value()));
    // In a row 300 px wide with a right inset of 12, the chevron starts at x = 272 at rest and at
    // 275.52 when fully pressed.
    const QRectF chevron(width() - _insets.right() - kChevron + _shift->value() * kChevron,
                         (height() - kChevron) / 2.0, kChevron, kChevron);
    const QColor colour = _hovered || _pressed ? AppColors::primary() : AppColors::textMuted();
    paintIcon(painter, chevron, QStringLiteral("chevron_right"), std::nullopt, colour, kChevron);
}

} // namespace lectorio
