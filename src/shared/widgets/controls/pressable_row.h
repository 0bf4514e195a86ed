#pragma once

// A list row that tints under the pointer and nudges its trailing chevron
// while pressed.

#include "shared/widgets/effects/box_shadow.h"

#include <QMargins>
#include <QWidget>

#include <functional>

namespace lectorio {

class AnimationController;
class PointerTracker;
class SurfaceEffect;

class PressableRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChevron = 16;
    static constexpr int kChevronGap = 6;

    PressableRow(QWidget *child, std::function<void()> onTap, QMargins insets, CornerRadii borderRadius,
                 QString semanticLabel, QWidget *parent = nullptr);
    ~PressableRow() override;

    [[nodiscard]] bool isHovered() const { return _hovered; }
    [[nodiscard]] bool isPressed() const { return _pressed; }
    // The primary tint's alpha and the chevron's shift (fractions of its width), as shown now.
    [[nodiscard]] double tintAlpha() const;
    [[nodiscard]] double chevronShift() const;
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    std::function<void()> _onTap;
    QMargins _insets;
    CornerRadii _radius;
    SurfaceEffect *_effect;
    AnimationController *_tint;
    AnimationController *_shift;
    AnimationController *_scale;
    PointerTracker *_tracker = nullptr;
    bool _hovered = false;
    bool _pressed = false;
};

} // namespace lectorio
