/*
 * Carries the painting onto the parent and the repaint bookkeeping, leaving the look and the
 * pointer handling to subclasses. A layer object on the parent calls each visible card's
 * paintCard(), and geometry, visibility and parent changes reach repaintCard() through event().
 * For any other change to its picture or to paintedRect(), a subclass has to call repaintCard()
 * itself.
 */
#include "shared/widgets/cards/parent_painted_card.h"

#include "shared/widgets/effects/ground_layer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>


namespace lectorio {

namespace {

// Differs from the layer name used for PaintedCard, so one parent can hold both kinds of layer.
const QString kParentPaintedCardLayer = QStringLiteral("ParentPaintedCardLayer");

// One per parent: over the parent's own painting and the shadows cast onto
// it, its cards in their stacking order.
class ParentPaintedCardLayer final : public QObject {
public:
    explicit ParentPaintedCardLayer(QWidget *parent) : QObject(parent)
    {
        setObjectName(kParentPaintedCardLayer);
        GroundLayer::of(*parent).add(*this, GroundLayer::Pass::cards,
                                     [this](QPainter &painter, const QRegion &region) { paintCards(painter, region); });
    }

private:
    void paintCards(QPainter &painter, const QRegion &region) const
    {
        auto *host = static_cast<QWidget *>(parent());
        for (QObject *child : host->children()) {
            auto *card = qobject_cast<ParentPaintedCard *>(child);
            if (!card || !card->isVisibleTo(host))
                continue;
            // paintedRect() is in the card's coordinates and the region in the parent's, hence the
            // shift by pos(). A subclass that reports too small an area is skipped when only its
            // outer parts need painting.
            if (!region.intersects(card->paintedRect().translated(card->pos()).toAlignedRect()))
                continue;
            painter.save();
            painter.translate(card->pos());
            card->paintCard(painter);
            painter.restore();
        }
    }
};

void attachParentPaintedCardLayer(QWidget *parent)
{
    if (parent && !parent->findChild<QObject *>(kParentPaintedCardLayer, Qt::FindDirectChildrenOnly))
        new ParentPaintedCardLayer(parent);
}

} // namespace

ParentPaintedCard::ParentPaintedCard(QWidget *parent) : QWidget(parent)
{
    // No repaintCard() here: it calls the pure virtual paintedRect(), which has no implementation
    // until the subclass is constructed.
    attachParentPaintedCardLayer(parent);
}

ParentPaintedCard::~ParentPaintedCard()
{
    // A card going from a parent that stays leaves no shadow behind.
    if (QWidget *parent = parentWidget(); parent && parent->isVisible())
        parent->update(_shown);
}

void ParentPaintedCard::repaintCard()
{
    QWidget *parent = parentWidget();
    const QRect now = paintedRect().translated(pos()).toAlignedRect();
    if (parent)
        parent->update(_shown.united(now));
    // Stored even without a parent, so the next call starts from the latest area.
    _shown = now;
}

bool ParentPaintedCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // The old parent loses the card's picture, shadows and all.
        if (QWidget *parent = parentWidget())
            parent->update(_shown);
        // The area was in the old parent's coordinates and would make the new parent repaint an
        // unrelated spot.
        _shown = {};
        break;
    case QEvent::ParentChange:
        attachParentPaintedCardLayer(parentWidget());
        repaintCard();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        repaintCard();
        break;
    default: break;
    }
    // The base class still has to see every event, or its own move, show and paint handling would
    // stop.
    return QWidget::event(event);
}

} // namespace lectorio
