#pragma once

// Shrinks its content while pressed and springs back, and grows it a little
// under a hovering mouse; inert without a tap action.

#include <QPointF>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class SurfaceEffect;
class PointerTracker;

struct PressBounceOptions {
    double pressedScale = 0.94;
    double hoverScale = 1.03;
    QPointF alignment{0.5, 0.5}; // the fixed point, as fractions of the box
    bool opaque = true;          // false: only presses on the content count
    bool haptics = true;         // desktops have no selection click to play
};

class PressBounce final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(bool pressed, bool hovered)>;

    PressBounce(QWidget *child, std::function<void()> onTap, PressBounceOptions options = {}, QWidget *parent = nullptr);
    // The content is built again from the pointer state whenever it changes.
    PressBounce(Builder builder, std::function<void()> onTap, PressBounceOptions options = {}, QWidget *parent = nullptr);

    [[nodiscard]] double scale() const;
    [[nodiscard]] bool isPressed() const { return _pressed; }
    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] QWidget *content() const { return _content; }
    [[nodiscard]] const AnimationController &scaleAnimation() const { return *_scale; }

private:
    PressBounce(std::function<void()> onTap, PressBounceOptions options, QWidget *parent);
    void setContent(QWidget *content);
    void rebuild();
    [[nodiscard]] bool _enabled() const { return bool(_onTap); }
    [[nodiscard]] double _rest() const;
    void _down();
    void _release();
    void _hover(bool hovered);
    void _to(int durationMs, const QEasingCurve &curve, double target);

    Builder _builder;
    std::function<void()> _onTap;
    PressBounceOptions _options;
    QWidget *_content = nullptr;
    AnimationController *_scale;
    SurfaceEffect *_effect;
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace lectorio
