/*
 * Paints a rounded box in layers, from shadows through fill and image to border, and wraps that in
 * a widget. The widget calls its decoration source anew for every paint, while its shadows come
 * from a graphics effect. The effect is given the corner radii separately, so they must be passed
 * on again whenever the decoration may have changed.
 */
#include "shared/widgets/box_decoration.h"

#include "shared/widgets/surface_effect.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace lectorio {

void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecoration &decoration, bool withShadows)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (withShadows)
        paintBoxShadows(painter, box, decoration.radii, decoration.shadows);
    const QPainterPath shape = roundedPath(box, decoration.radii);
    if (decoration.gradient && !decoration.gradient->colors.isEmpty()) {
        const BoxGradient &g = *decoration.gradient;
        // The gradient's end points are fractions of the box: begin x 0.25 on a box 200 wide
        // starting at 10 lands at 60.
        QLinearGradient gradient(box.left() + box.width() * g.begin.x(), box.top() + box.height() * g.begin.y(),
                                 box.left() + box.width() * g.end.x(), box.top() + box.height() * g.end.y());
        const auto count = g.colors.size();
        // Colours are spread evenly, three of them at 0, 0.5 and 1. A single colour is set at 0,
        // which avoids dividing zero by zero.
        for (qsizetype i = 0; i < count; ++i)
            gradient.setColorAt(count == 1 ? 0.0 : double(i) / double(count - 1), g.colors[i]);
        painter.fillPath(shape, gradient);
    } else if (decoration.color) {
        painter.fillPath(shape, *decoration.color);
    }
    if (decoration.image && box.width() > 0 && box.height() > 0) {
        const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        painter.drawImage(box.topLeft(),
                          decoration.image->texture.overlay(box.size(), decoration.radii, decoration.image->opacity, dpr));
    }
    if (decoration.borderColor && decoration.borderWidth > 0) {
        // A stroke is centred on its path, so the path moves in by half the width to keep the
        // border inside the box. A border of 2 insets the path and shrinks the radii by 1.
        const double half = decoration.borderWidth / 2.0;
        QPen pen(*decoration.borderColor);
        pen.setWidthF(decoration.borderWidth);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedPath(box.adjusted(half, half, -half, -half), decoration.radii.shrunk(half)));
    }
    painter.restore();
}

DecoratedBox::DecoratedBox(DecorationSource decoration, QWidget *parent)
    : QWidget(parent), _decoration(std::move(decoration)), _shadows(new SurfaceEffect(this))
{
    // Reads the member when called, so a source swapped in later is picked up without setting this
    // again.
    _shadows->setShadowSource([this] { return _decoration().shadows; });
    _shadows->setCornerRadii(_decoration().radii);
    setGraphicsEffect(_shadows);
}

void DecoratedBox::setDecoration(DecorationSource decoration)
{
    _decoration = std::move(decoration);
    _shadows->setCornerRadii(_decoration().radii);
    _shadows->refresh();
    update();
}

void DecoratedBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shadows are off here because the effect already supplies them.
    paintBoxDecoration(painter, rect().toRectF(), _decoration(), false);
}

void DecoratedBox::changeEvent(QEvent *event)
{
    // The source may give other values under a new palette or style, so the effect is brought up
    // to date too.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        _shadows->setCornerRadii(_decoration().radii);
        _shadows->refresh();
    }
    QWidget::changeEvent(event);
}

} // namespace lectorio
