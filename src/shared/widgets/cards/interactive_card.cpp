/*
 * Joins pointer feedback to a card built from child widgets. The graphics effect moves and scales
 * the drawn content while the caster draws the shadows, and both take their values from the same
 * feedback object. Lift and scale changes therefore go to both, or the face would drift away from
 * its shadow.
 */
#include "shared/widgets/cards/interactive_card.h"

#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/widgets/effects/shadow_caster.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QVBoxLayout>

namespace lectorio {

InteractiveCard::InteractiveCard(QWidget *child, std::function<void()> onTap, CornerRadii borderRadius, QWidget *parent)
    : QWidget(parent), _radii(borderRadius), _effect(new SurfaceEffect(this)),
      _feedback(new CardPointerFeedback(this, std::move(onTap)))
{
    auto *layout = flushColumn(this);
    if (child)
        layout->addWidget(child);
    setGraphicsEffect(_effect);
    // The shape is worked out afresh whenever the caster asks, so it follows the card's current
    // size. reach() covers the shadows of every pointer state, not just the current one.
    _caster = new ShadowCaster(
        *this, [this] { return QList<CastShape>{_feedback->castShape(QRectF(rect()), _radii)}; },
        CardPointerFeedback::reach());
    connect(_feedback, &CardPointerFeedback::shadowsChanged, _caster, &ShadowCaster::refresh);
    connect(_feedback, &CardPointerFeedback::liftChanged, this, [this](double lift) {
        // The y axis points down, so a lift of 3 becomes a translation of -3.
        _effect->setTranslation(QPointF(0, -lift));
        _caster->refresh();
    });
    connect(_feedback, &CardPointerFeedback::scaleChanged, this, [this](double scale) {
        _effect->setScale(scale);
        _caster->refresh();
    });
}

bool InteractiveCard::isHovered() const { return _feedback->isHovered(); }

bool InteractiveCard::isPressed() const { return _feedback->isPressed(); }

QList<BoxShadow> InteractiveCard::_shadows() const { return _feedback->targetShadows(); }

QList<BoxShadow> InteractiveCard::shownShadows() const { return _feedback->shownShadows(); }

double InteractiveCard::lift() const { return _feedback->lift(); }

double InteractiveCard::scale() const { return _feedback->scale(); }

} // namespace lectorio
