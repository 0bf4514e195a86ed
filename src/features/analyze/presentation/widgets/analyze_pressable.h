#pragma once

// The hub's tap surface: the card sinks while pressed (scale 0.97, a closer,
// fainter shadow) and runs its action once per completed tap.

#include "shared/widgets/effects/box_shadow.h"

#include <QMargins>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class AnalyzePressable final : public QWidget {
    Q_OBJECT
public:
    // `radius` rounds the shadow to the card's corners; `padding` is space
    // around the surface that answers no touch.
    AnalyzePressable(QWidget *child, std::function<void()> onTap, double radius, QMargins padding = {},
                     QWidget *parent = nullptr);
    ~AnalyzePressable() override;

    [[nodiscard]] bool isPressed() const { return _pressed; }
    [[nodiscard]] double scale() const;
    [[nodiscard]] QList<BoxShadow> shownShadows() const;
    // The card stands this far inside the surface, which leaves the rest bare and casts no shadow from it.
    void setCardInsets(const QMargins &insets);
    // The part that answers touches.
    [[nodiscard]] QWidget *surface() const { return _surface; }

private:
    void _set(bool pressed);

    std::function<void()> _onTap;
    QWidget *_surface;
    SurfaceEffect *_effect;
    AnimationController *_press;
    bool _pressed = false;
};

} // namespace lectorio
