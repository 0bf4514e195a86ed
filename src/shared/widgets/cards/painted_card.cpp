#include "shared/widgets/cards/painted_card.h"

#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/effects/painted_list_card.h"
#include "shared/widgets/effects/shadow_caster.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

void paintCardFace(QPainter &painter, const QRectF &face, const CardPointerFeedback &feedback,
                   const std::function<void(QPainter &)> &paintFace)
{
    painter.save();
    painter.setTransform(feedback.transformFor(face), true);
    filterPicturesOffPixelGrid(painter);
    paintFace(painter);
    painter.restore();
}

PaintedCard::PaintedCard(std::function<void()> onTap, CornerRadii radii, QMargins bleed, QWidget *parent)
    : QWidget(parent), _radii(radii), _bleed(bleed),
      _feedback(new CardPointerFeedback(this, std::move(onTap), [this] { return faceRect(); }))
{
    _caster = new ShadowCaster(
        *this,
        [this] {
            CastShape shape = _feedback->castShape(faceRect(), _radii);
            shape.transform = shape.transform * QTransform::fromTranslate(0, _drop);
            shape.opacity = _opacity;
            shape.sparesFace = _opacity < 1;
            return QList<CastShape>{shape};
        },
        CardPointerFeedback::reach());
    connect(_feedback, &CardPointerFeedback::shadowsChanged, this, &PaintedCard::showFeedback);
    connect(_feedback, &CardPointerFeedback::liftChanged, this, &PaintedCard::showFeedback);
    connect(_feedback, &CardPointerFeedback::scaleChanged, this, &PaintedCard::showFeedback);
}

void PaintedCard::showFeedback()
{
    update();
    _caster->refresh();
}

QRectF PaintedCard::faceRect() const { return QRectF(rect().marginsRemoved(_bleed)); }

void PaintedCard::setEntrance(double opacity, int drop)
{
    if (opacity == _opacity && drop == _drop)
        return;
    _opacity = opacity;
    _drop = drop;
    showFeedback();
}

void PaintedCard::paintWhole(QPainter &painter)
{
    painter.translate(0, _drop);
    const QRectF face = faceRect();
    paintCardFace(painter, face, *_feedback, [this, face](QPainter &into) { paintFace(into, face); });
}

void PaintedCard::paintEvent(QPaintEvent *)
{
    if (_opacity <= 0)
        return;
    QPainter painter(this);
    if (_opacity >= 1) {
        paintWhole(painter);
        return;
    }
    // Faded as one picture, as an opacity effect fades a widget. Drawn afresh
    // at each paint.
    const double dpr = devicePixelRatioF();
    QImage layer(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter into(&layer);
        paintWhole(into);
    }
    painter.setOpacity(_opacity);
    painter.drawImage(QPointF(0, 0), layer);
}

} // namespace lectorio
