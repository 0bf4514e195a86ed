/*
 * Shows a hidden card as a cached picture, fitted to a centred square with rounded corners and a
 * shadow. Painting renders the card when the cache is empty or the needed pixel ratio has changed;
 * cardChanged() empties the cache, so without that call an edited card keeps its old look.
 */
#include "features/share_card/presentation/share_card_preview.h"

#include "features/share_card/presentation/share_card.h"
#include "features/share_card/presentation/share_card_render.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace lectorio {

ShareCardPreviewFrame::ShareCardPreviewFrame(ShareCard *card, QWidget *parent) : QWidget(parent), _card(card)
{
    _card->setParent(this);
    _card->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
}

QRectF ShareCardPreviewFrame::cardRect() const
{
    // Room on each side for as far as the card's shadow reaches, so the frame never cuts it off.
    const QMarginsF room = shadowExtent({cardShadow()});
    const QRectF inside = QRectF(rect()).marginsRemoved(room);
    // The smaller side wins, and a frame smaller than the shadow's room gives 0, on which
    // paintEvent draws nothing.
    const double side = std::max(0.0, std::min(inside.width(), inside.height()));
    return {inside.left() + (inside.width() - side) / 2, inside.top() + (inside.height() - side) / 2, side, side};
}

void ShareCardPreviewFrame::cardChanged()
{
    _picture = {};
    update();
}

void ShareCardPreviewFrame::paintEvent(QPaintEvent *)
{
    const QRectF box = cardRect();
    if (box.isEmpty())
        return;
    // Rendered at a whole ratio (a widget does not render below 1), then scaled smoothly.
    const double ratio = std::max(1.0, std::ceil(box.width() / _card->width() * devicePixelRatioF()));
    // With a card 360 wide in a box of 300 on a 2x screen, 300 / 360 * 2 = 1.67 rounds up to 2.
    // Small resizes mostly keep the same ratio and reuse the picture.
    if (_picture.isNull() || _picture.devicePixelRatio() != ratio)
        _picture = renderShareCardImage(*_card, ratio);
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shadow lies outside the box, so it is painted before the clip is set.
    paintBoxDecoration(painter, box, {.radii = CornerRadii::all(kCornerRadius), .shadows = {cardShadow()}});
    QPainterPath corners;
    corners.addRoundedRect(box, kCornerRadius, kCornerRadius);
    painter.setClipPath(corners);
    painter.drawImage(box, _picture);
}

} // namespace lectorio
