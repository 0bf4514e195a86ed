#pragma once

// The pointer feedback of the kit's cards, as values to draw: under a
// hovering mouse the card lifts with a deeper shadow and a primary glow,
// while pressed it sinks to a closer shadow and a smaller scale; a completed
// press runs the card's action.

#include "shared/widgets/effects/box_shadow.h"

#include <QObject>

#include <functional>

class QWidget;

namespace lectorio {

class AnimationController;

class InteractiveCardFeedback final : public QObject {
    Q_OBJECT
public:
    // Follows the pointer over `target`, which it gives the pointing-hand cursor while it has an action.
    InteractiveCardFeedback(QWidget *target, std::function<void()> onTap);

    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] bool isPressed() const { return _pressed; }
    // The shadows the pointer state calls for, and those shown at this moment.
    [[nodiscard]] QList<BoxShadow> targetShadows() const;
    [[nodiscard]] QList<BoxShadow> shownShadows() const;
    [[nodiscard]] double lift() const;
    [[nodiscard]] double scale() const;

    void setPressed(bool pressed);
    void setHovered(bool hovered);

signals:
    // The shown shadows, lift or scale moved.
    void changed();

private:
    void follow();

    std::function<void()> _onTap;
    AnimationController *_shadowBlend;
    AnimationController *_lift;
    AnimationController *_scale;
    QList<BoxShadow> _fromShadows;
    QList<BoxShadow> _toShadows;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace lectorio
