/*
 * Draws cards during their parent's painting instead of in their own paint events. One layer
 * object per parent walks the children and calls paintCard() on the visible cards that touch the
 * region. The cards themselves only ask for repaints: feedback, entrance and geometry changes end
 * in repaintCard(), which updates the parent over the old and new areas. _shown holds the last
 * such area in the parent's coordinates, so that it can be cleared when the card moves or goes.
 */
#include "shared/widgets/cards/painted_card.h"

#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/effects/ground_layer.h"
#include "shared/widgets/effects/painted_list_card.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

// The layer carries this name and attachPaintedCardLayer() searches for it. If the two differed,
// each new card would add a layer and the cards would be painted several times.
const QString kPaintedCardLayer = QStringLiteral("PaintedCardLayer");

// One per parent: over the parent's own painting and the shadows cast onto
// it, its cards in their stacking order.
class PaintedCardLayer final : public QObject {
public:
    explicit PaintedCardLayer(QWidget *parent) : QObject(parent)
    {
        setObjectName(kPaintedCardLayer);
        GroundLayer::of(*parent).add(*this, GroundLayer::Pass::cards,
                                     [this](QPainter &painter, const QRegion &region) { paintCards(painter, region); });
    }

private:
    void paintCards(QPainter &painter, const QRegion &region) const
    {
        auto *host = static_cast<QWidget *>(parent());
        // raise() and lower() reorder this list, bottom first, so a later card paints over an
        // earlier one.
        for (QObject *child : host->children()) {
            auto *card = qobject_cast<PaintedCard *>(child);
            if (!card || !card->isVisibleTo(host))
                continue;
            // Tests the painted area, not the widget's rectangle, since lift and shadows can reach
            // into a region that the rectangle misses.
            if (!region.intersects(card->paintedRect().translated(card->pos()).toAlignedRect()))
                continue;
            painter.save();
            painter.translate(card->pos());
            card->paintCard(painter);
            painter.restore();
        }
    }
};

void attachPaintedCardLayer(QWidget *parent)
{
    // Only direct children count: a layer deeper in the tree serves another parent's cards.
    if (parent && !parent->findChild<QObject *>(kPaintedCardLayer, Qt::FindDirectChildrenOnly))
        new PaintedCardLayer(parent);
}

} // namespace

void paintCardFace(QPainter &painter, const QRectF &face, const CardPointerFeedback &feedback,
                   const std::function<void(QPainter &)> &paintFace)
{
    painter.save();
    // Passing true combines the transform with the painter's current one. Replacing it would lose
    // the shift to the card's position and the entrance drop.
    painter.setTransform(feedback.transformFor(face), true);
    filterPicturesOffPixelGrid(painter);
    paintFace(painter);
    painter.restore();
}

PaintedCard::PaintedCard(std::function<void()> onTap, CornerRadii radii, QMargins bleed, QWidget *parent, Shadows shadows)
    : QWidget(parent), _radii(radii), _bleed(bleed), _shadows(shadows),
      // A face smaller than the widget answers the pointer where it lies.
      _feedback(new CardPointerFeedback(this, std::move(onTap),
                                        bleed.isNull() ? CardPointerFeedback::FaceSource()
                                                       : CardPointerFeedback::FaceSource([this] { return faceRect(); })))
{
    attachPaintedCardLayer(parent);
    // With the other setting no caster exists and paintWhole() draws the shadows itself.
    if (_shadows == Shadows::ontoRoomyAncestor)
        _caster = new ShadowCaster(*this, [this] { return QList<CastShape>{castShape()}; }, CardPointerFeedback::reach());
    connect(_feedback, &CardPointerFeedback::shadowsChanged, this, &PaintedCard::showFeedback);
    connect(_feedback, &CardPointerFeedback::liftChanged, this, &PaintedCard::showFeedback);
    connect(_feedback, &CardPointerFeedback::scaleChanged, this, &PaintedCard::showFeedback);
}

// Uses the remembered area because paintedRect() is virtual, and a subclass's override can no
// longer be reached here.
PaintedCard::~PaintedCard()
{
    // A card going from a parent that stays leaves nothing behind.
    if (QWidget *parent = parentWidget(); parent && parent->isVisible())
        parent->update(_shown);
}

CastShape PaintedCard::castShape() const
{
    CastShape shape = _feedback->castShape(faceRect(), _radii);
    // QTransform products apply the left side first, so the drop follows the lift and scale and is
    // not scaled itself, matching the order in paintWhole().
    shape.transform = shape.transform * QTransform::fromTranslate(0, _drop);
    shape.opacity = _opacity;
    // Below full opacity the face lets the ground through, so a shadow beneath it would show even
    // where the face is normally opaque.
    shape.sparesFace = _opacity < 1 || faceIsOpaque();
    return shape;
}

void PaintedCard::showFeedback()
{
    repaintCard();
    if (_caster)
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

QRectF PaintedCard::paintedRect() const
{
    QRectF face = faceRect().translated(0, _drop);
    if (_shadows == Shadows::withTheCard)
        face = face.marginsAdded(shadowExtent(_feedback->shownShadows()));
    // Unites the resting and the moved face. For a face from 0 to 50 in height, without drop or
    // shadows, a lift of 3 gives -3 to 47, united -3 to 50, and with the 2 px of slack -5 to 52.
    return _feedback->transformFor(faceRect()).mapRect(face).united(face).adjusted(-2, -2, 2, 2);
}

void PaintedCard::paintWhole(QPainter &painter) const
{
    if (_shadows == Shadows::withTheCard) {
        // Part of the card's picture: a fading card fades them with its face, once.
        CastShape shape = castShape();
        shape.opacity = 1;
        shape.sparesFace = faceIsOpaque();
        paintCastShadows(painter, shape);
    }
    // Comes after the shadows because castShape() already includes the drop; moved earlier, it
    // would shift them twice.
    painter.translate(0, _drop);
    const QRectF face = faceRect();
    paintCardFace(painter, face, *_feedback, [this, face](QPainter &into) { paintFace(into, face); });
}

void PaintedCard::paintCard(QPainter &painter) const
{
    if (_opacity <= 0)
        return;
    if (_opacity >= 1) {
        paintWhole(painter);
        return;
    }
    // Faded as one picture, as an opacity effect fades a widget. Drawn afresh
    // at each paint.
    const QRect area = paintedRect().toAlignedRect();
    const double dpr = devicePixelRatioF();
    // Rounded up so that no partial pixel is cut off: a width of 101 at a ratio of 1.25 is 126.25,
    // so 127 pixels.
    QImage layer(int(std::ceil(area.width() * dpr)), int(std::ceil(area.height() * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, which would show around the card.
    layer.fill(Qt::transparent);
    {
        QPainter into(&layer);
        // Brings the area's corner to the image's origin: a top of -5 shifts the drawing down by
        // 5, keeping what lies above the card.
        into.translate(-area.topLeft());
        paintWhole(into);
    }
    painter.save();
    painter.setOpacity(_opacity);
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

void PaintedCard::repaintCard()
{
    // A window is not painted by a parent's layer, even if it has a parent, so it updates itself.
    if (isWindow()) {
        update();
        return;
    }
    const QRect now = paintedRect().translated(pos()).toAlignedRect();
    // Both areas are needed: for a card from 0 to 100 that moves by 20, repainting 0 to 120 also
    // wipes the picture it left.
    if (QWidget *parent = parentWidget())
        parent->update(_shown.united(now));
    _shown = now;
}

void PaintedCard::paintEvent(QPaintEvent *)
{
    // As a child the card has already been drawn by its parent's layer; painting here would draw
    // it twice.
    if (!isWindow())
        return;
    QPainter painter(this);
    paintCard(painter);
}

bool PaintedCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // The old parent loses the card's picture, shadows and all.
        if (QWidget *parent = parentWidget())
            parent->update(_shown);
        _shown = {};
        break;
    case QEvent::ParentChange:
        // The new parent may never have held a card, so its layer must exist before the repaint is
        // asked for.
        attachPaintedCardLayer(parentWidget());
        repaintCard();
        break;
    // These events arrive after the change, so pos() and rect() are new while _shown still holds
    // the old area.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        repaintCard();
        break;
    default: break;
    }
    return QWidget::event(event);
}

} // namespace lectorio
