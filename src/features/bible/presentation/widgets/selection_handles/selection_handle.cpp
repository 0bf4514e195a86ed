/*
 * Draws one grab handle and turns a press on it into either a single step or a drag. A press
 * starts a hold timer; moving far enough or holding long enough begins the drag, and a release
 * before that counts as a tap. What may happen and whom to tell comes from the spec, which the
 * owner can replace during a touch.
 */
#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"

#include "features/reader_core/application/word_selection/selection_handle_moves.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

#include <chrono>
#include <utility>

namespace lectorio {
namespace {

constexpr double kKnobBorder = 1.1;
constexpr double kKnobBorderOpacity = 0.72;
constexpr double kBarOpacity = 0.9;
constexpr double kGlowOpacity = 0.5;
constexpr double kGlowBlur = 8;
constexpr double kGlowSpread = 2;

double handleLerp(double from, double to, double t) { return from + (to - from) * t; }

} // namespace

SelectionHandle::SelectionHandle(QWidget *parent)
    : QWidget(parent), _growth(new AnimationController(std::chrono::milliseconds(kResizeMs), this))
{
    setFixedSize(kTouchArea);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeAllCursor);
    _hold.setSingleShot(true);
    connect(&_hold, &QTimer::timeout, this, [this] {
        if (_touching && !_dragging)
            _beginDrag();
    });
    connect(_growth, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

double SelectionHandle::dragGrowth() const { return _growth->value(); }

void SelectionHandle::setSpec(SelectionHandleSpec spec)
{
    // The touch state is left alone, and moves check only _touching, so a drag goes on even when
    // the new spec allows no step.
    _spec = std::move(spec);
    update();
}

void SelectionHandle::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QColor colour = QColor::fromRgba(kColour);
    if (!isEnabledHandle())
        colour.setAlphaF(kDisabledOpacity);
    // The handle box sits on the bar's side, vertically centred.
    const double boxLeft = _spec.barOnLeft ? kBarInset : width() - kBarInset - kHandle.width();
    const double boxTop = (height() - kHandle.height()) / 2;
    // In the 50 by 48 widget the bar runs from y 10 to 38, at x 16 when it is on the left and at x
    // 16 + 18 = 34 when it is on the right.
    const double barX = _spec.barOnLeft ? boxLeft : boxLeft + kHandle.width();
    const double growth = _growth->value();
    const double barWidth = handleLerp(kBarWidth, kBarWidthDragging, growth);
    QColor bar = colour;
    bar.setAlphaF(colour.alphaF() * kBarOpacity);
    QPainterPath barPath;
    barPath.addRoundedRect(QRectF(barX - barWidth / 2, boxTop, barWidth, kBarLength), barWidth / 2, barWidth / 2);
    painter.fillPath(barPath, bar);
    // Halfway through the growth the knob measures 15 + (19 - 15) * 0.5 = 17 and the bar 2.6.
    const double knob = handleLerp(kKnob, kKnobDragging, growth);
    const QPointF centre(barX, _spec.isStart ? boxTop : boxTop + kBarLength);
    const QRectF knobBox(centre - QPointF(knob / 2, knob / 2), QSizeF(knob, knob));
    if (growth > 0) {
        // The glow fades in through the painter, so only its size makes new blurred pictures.
        QColor glow = colour;
        glow.setAlphaF(kGlowOpacity * colour.alphaF());
        painter.setOpacity(growth);
        paintBoxShadows(painter, knobBox, CornerRadii::all(knob / 2),
                        {BoxShadow{.color = glow, .blurRadius = kGlowBlur, .spread = kGlowSpread}});
        // Border and knob must not inherit the growth as their opacity.
        painter.setOpacity(1);
    }
    QColor border = AppColors::text();
    border.setAlphaF(kKnobBorderOpacity);
    painter.setPen(QPen(border, kKnobBorder));
    painter.setBrush(colour);
    painter.drawEllipse(knobBox);
}

void SelectionHandle::mousePressEvent(QMouseEvent *event)
{
    // With no step possible the press is passed on to the parent widget and no touch begins, so
    // later moves and releases are dropped as well.
    if (!isEnabledHandle()) {
        event->ignore();
        return;
    }
    _touching = true;
    _pressAt = event->position();
    _hold.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    if (_spec.onTouchStart)
        _spec.onTouchStart();
}

void SelectionHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!_touching)
        return;
    // With a drag distance of 10, a shift of 6 across and 3 down adds up to 9 and is still a tap;
    // 6 and 4 begin the drag.
    if (!_dragging && (event->position() - _pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    if (!_dragging)
        _beginDrag();
    if (_spec.onDragTo)
        _spec.onDragTo(event->globalPosition());
}

void SelectionHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_touching)
        return;
    const bool wasDrag = _dragging;
    // Copied because _endTouch calls onTouchEnd, which may lead to setSpec; the tap is judged by
    // the rules that held at the release.
    const SelectionHandleSpec spec = _spec;
    _endTouch();
    // A hold also counts as a drag, so releasing after one without having moved makes no step.
    if (wasDrag)
        return;
    switch (triggerStep(shouldExpandFromTouch(event->position().x(), spec.barOnLeft), spec.canExpand, spec.canContract)) {
    case HandleStep::expand:
        if (spec.onExpand)
            spec.onExpand();
        break;
    case HandleStep::contract:
        if (spec.onContract)
            spec.onContract();
        break;
    case HandleStep::none:
        break;
    }
}

void SelectionHandle::_beginDrag()
{
    _hold.stop();
    _dragging = true;
    _growth->animateTo(1, std::chrono::milliseconds(kResizeMs), easeOutCurve());
}

void SelectionHandle::_endTouch()
{
    _touching = false;
    _hold.stop();
    // Only a drag has grown the handle, so a tap has nothing to shrink; onTouchEnd is told in both
    // cases, to match onTouchStart.
    if (std::exchange(_dragging, false))
        _growth->animateTo(0, std::chrono::milliseconds(kResizeMs), easeOutCurve());
    if (_spec.onTouchEnd)
        _spec.onTouchEnd();
}

} // namespace lectorio
