/*
 * Draws a three-quarter arc and turns it by reading an AnimationController on each repaint. Every
 * value change asks for a repaint, and the show and hide events start and stop the controller.
 */
#include "shared/widgets/status/loading_ring.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace lectorio {

LoadingRing::LoadingRing(QWidget *parent, double diameter, double stroke)
    : QWidget(parent), _turn(new AnimationController(std::chrono::milliseconds(1100), this)), _diameter(diameter),
      _stroke(stroke)
{
    connect(_turn, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize LoadingRing::sizeHint() const
{
    // The pen straddles the circle, half its stroke lying outside, so 28 and 3 need a side of 31
    // px.
    const int side = int(std::ceil(_diameter + _stroke));
    return {side, side};
}

void LoadingRing::showEvent(QShowEvent *) { _turn->repeat(); }

void LoadingRing::hideEvent(QHideEvent *) { _turn->stop(); }

void LoadingRing::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double radius = _diameter / 2;
    const QRectF ring(width() / 2.0 - radius, height() / 2.0 - radius, _diameter, _diameter);
    painter.setPen(QPen(_colour.value_or(AppColors::primary()), _stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise, so the minus turns the
    // ring clockwise: a value of 0.25 gives -1440, a quarter turn.
    painter.drawArc(ring, int(-_turn->value() * 360 * 16), 270 * 16);
}

LoadingRing *listLoadingRing(double diameter, QWidget *parent)
{
    auto *ring = new LoadingRing(parent, diameter, 2.5);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(diameter)) + 4;
    ring->setFixedSize(side, side);
    return ring;
}

QWidget *centredLoadingRing()
{
    auto *page = new QWidget;
    (new QVBoxLayout(page))->addWidget(new LoadingRing, 0, Qt::AlignCenter);
    return page;
}

} // namespace lectorio
