#pragma once

// A small accent chip reading "Open" with an outward arrow, which pops in
// when shown and opens the thing it sits on.

#include "shared/widgets/gestures/tap_surface.h"

namespace lectorio {

class AnimationController;
class SurfaceEffect;

class OpenHintChip final : public TapSurface {
    Q_OBJECT
public:
    OpenHintChip(QString semanticLabel, std::function<void()> onTap, QWidget *parent = nullptr);

    // The entrance at a value t of its curve: scale 0.7 + 0.3 t, opacity t clamped.
    [[nodiscard]] static double scaleAt(double t) { return 0.7 + 0.3 * t; }
    [[nodiscard]] static double opacityAt(double t);
    [[nodiscard]] double entrance() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    AnimationController *_entrance;
    SurfaceEffect *_pop;
    bool _shown = false;
};

} // namespace lectorio
