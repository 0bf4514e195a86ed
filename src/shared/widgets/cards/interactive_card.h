#pragma once

// The tap surface of a card: lifted with a deeper shadow and a primary glow
// under a hovering mouse, sunk while pressed.

#include "shared/widgets/effects/box_shadow.h"

#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class InteractiveCard final : public QWidget {
    Q_OBJECT
public:
    InteractiveCard(QWidget *child, std::function<void()> onTap, CornerRadii borderRadius, QWidget *parent = nullptr);

    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] bool isPressed() const { return _pressed; }
    // The shadows the pointer state calls for, and those shown at this moment.
    [[nodiscard]] QList<BoxShadow> _shadows() const;
    [[nodiscard]] QList<BoxShadow> shownShadows() const;
    [[nodiscard]] double lift() const;
    [[nodiscard]] double scale() const;

private:
    void _setPressed(bool pressed);
    void _setHover(bool hovered);
    void follow();

    std::function<void()> _onTap;
    SurfaceEffect *_effect;
    AnimationController *_shadowBlend;
    AnimationController *_lift;
    AnimationController *_scale;
    QList<BoxShadow> _fromShadows;
    QList<BoxShadow> _toShadows;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace lectorio
