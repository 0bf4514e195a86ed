#include "shared/widgets/cards/interactive_card.h"

#include "shared/widgets/cards/interactive_card_feedback.h"
#include "shared/widgets/effects/surface_effect.h"

#include <QVBoxLayout>

namespace lectorio {

InteractiveCard::InteractiveCard(QWidget *child, std::function<void()> onTap, CornerRadii borderRadius, QWidget *parent)
    : QWidget(parent), _effect(new SurfaceEffect(this)), _feedback(new InteractiveCardFeedback(this, std::move(onTap)))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    _effect->setCornerRadii(borderRadius);
    _effect->setShadowSource([this] { return shownShadows(); });
    setGraphicsEffect(_effect);
    connect(_feedback, &InteractiveCardFeedback::changed, this, [this] {
        _effect->setTranslation(QPointF(0, -lift()));
        _effect->setScale(scale());
        _effect->refresh();
    });
}

bool InteractiveCard::isHovered() const { return _feedback->isHovered(); }

bool InteractiveCard::isPressed() const { return _feedback->isPressed(); }

QList<BoxShadow> InteractiveCard::_shadows() const { return _feedback->targetShadows(); }

QList<BoxShadow> InteractiveCard::shownShadows() const { return _feedback->shownShadows(); }

double InteractiveCard::lift() const { return _feedback->lift(); }

double InteractiveCard::scale() const { return _feedback->scale(); }

} // namespace lectorio
