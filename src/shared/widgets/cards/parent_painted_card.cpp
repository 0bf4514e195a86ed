#include "shared/widgets/cards/parent_painted_card.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace lectorio {

namespace {

const QString kParentPaintedCardLayer = QStringLiteral("ParentPaintedCardLayer");

// One per parent: after the parent has painted itself, its cards in their stacking order.
class ParentPaintedCardLayer final : public QObject {
public:
    explicit ParentPaintedCardLayer(QWidget *parent) : QObject(parent)
    {
        setObjectName(kParentPaintedCardLayer);
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return false;
        auto *host = static_cast<QWidget *>(watched);
        static_cast<QObject *>(host)->event(event);
        const QRegion &region = static_cast<QPaintEvent *>(event)->region();
        std::optional<QPainter> painter;
        for (QObject *child : host->children()) {
            auto *card = qobject_cast<ParentPaintedCard *>(child);
            if (!card || !card->isVisibleTo(host))
                continue;
            if (!region.intersects(card->paintedRect().translated(card->pos()).toAlignedRect()))
                continue;
            if (!painter)
                painter.emplace(host);
            painter->save();
            painter->translate(card->pos());
            card->paintCard(*painter);
            painter->restore();
        }
        return true;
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
    _shown = now;
}

bool ParentPaintedCard::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentAboutToChange:
        // The old parent loses the card's picture, shadows and all.
        if (QWidget *parent = parentWidget())
            parent->update(_shown);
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
    return QWidget::event(event);
}

} // namespace lectorio
