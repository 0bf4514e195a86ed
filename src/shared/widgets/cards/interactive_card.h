#pragma once

// The tap surface of a card: lifted with a deeper shadow and a primary glow
// under a hovering mouse, sunk while pressed. Its shadows are cast onto the
// nearest ancestor with room for them.

#include "shared/widgets/effects/box_shadow.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class CardPointerFeedback;
class ShadowCaster;
class SurfaceEffect;

class InteractiveCard final : public QWidget {
    Q_OBJECT
public:
    InteractiveCard(QWidget *child, std::function<void()> onTap, CornerRadii borderRadius, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const;
    [[nodiscard]] bool isPressed() const;
    // The shadows the pointer state calls for, and those shown at this moment.
    [[nodiscard]] QList<BoxShadow> _shadows() const;
    [[nodiscard]] QList<BoxShadow> shownShadows() const;
    [[nodiscard]] double lift() const;
    [[nodiscard]] double scale() const;

private:
    CornerRadii _radii;
    SurfaceEffect *_effect;
    CardPointerFeedback *_feedback;
    ShadowCaster *_caster = nullptr;
};

} // namespace lectorio
