#include "features/bible/presentation/widgets/selection_handles/selection_handle.h"

#include "features/bible/application/word_selection/selection_handle_moves.h"
#include "theme/app_colors.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>

#include <utility>

namespace lectorio {
namespace {

constexpr double kKnobBorder = 1.1;
constexpr double kKnobBorderOpacity = 0.72;
constexpr double kBarOpacity = 0.9;
constexpr double kGlowOpacity = 0.5;
constexpr double kGlowBlur = 8;
constexpr double kGlowSpread = 2;

} // namespace

SelectionHandle::SelectionHandle(QWidget *parent) : QWidget(parent)
{
    setFixedSize(kTouchArea);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::SizeAllCursor);
}

void SelectionHandle::setSpec(SelectionHandleSpec spec)
{
    _spec = std::move(spec);
    update();
}

void SelectionHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = QColor::fromRgba(kColour);
    if (!isEnabledHandle())
        colour.setAlphaF(kDisabledOpacity);
    // The handle box sits on the bar's side, vertically centred.
    const double boxLeft = _spec.barOnLeft ? kBarInset : width() - kBarInset - kHandle.width();
    const double boxTop = (height() - kHandle.height()) / 2;
    const double barX = _spec.barOnLeft ? boxLeft : boxLeft + kHandle.width();
    const double barWidth = _dragging ? kBarWidthDragging : kBarWidth;
    QColor bar = colour;
    bar.setAlphaF(colour.alphaF() * kBarOpacity);
    QPainterPath barPath;
    barPath.addRoundedRect(QRectF(barX - barWidth / 2, boxTop, barWidth, kBarLength), barWidth / 2, barWidth / 2);
    painter.fillPath(barPath, bar);
    const double knob = _dragging ? kKnobDragging : kKnob;
    const QPointF centre(barX, _spec.isStart ? boxTop : boxTop + kBarLength);
    if (_dragging) {
        QColor glow = colour;
        for (int ring = int(kGlowBlur); ring > 0; --ring) {
            glow.setAlphaF(kGlowOpacity * colour.alphaF() / kGlowBlur);
            const double radius = knob / 2 + kGlowSpread + ring;
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            painter.drawEllipse(centre, radius, radius);
        }
    }
    QColor border = AppColors::text();
    border.setAlphaF(kKnobBorderOpacity);
    painter.setPen(QPen(border, kKnobBorder));
    painter.setBrush(colour);
    painter.drawEllipse(centre, knob / 2, knob / 2);
}

void SelectionHandle::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabledHandle()) {
        event->ignore();
        return;
    }
    _touching = true;
    _pressAt = event->position();
    if (_spec.onTouchStart)
        _spec.onTouchStart();
}

void SelectionHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (!_touching)
        return;
    if (!_dragging && (event->position() - _pressAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    if (!_dragging) {
        _dragging = true;
        update();
    }
    if (_spec.onDragTo)
        _spec.onDragTo(event->globalPosition());
}

void SelectionHandle::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_touching)
        return;
    const bool wasDrag = _dragging;
    const SelectionHandleSpec spec = _spec;
    _endTouch();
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

void SelectionHandle::_endTouch()
{
    _touching = false;
    if (std::exchange(_dragging, false))
        update();
    if (_spec.onTouchEnd)
        _spec.onTouchEnd();
}

} // namespace lectorio
