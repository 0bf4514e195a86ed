#pragma once

// A selectable answer card of the devotional set-up (and the choice card of
// the notifications slide): the label, a check circle, and optional content
// below the label; selection eases the fill, border and glow in and pulses
// the card once.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"

#include <QColor>

#include <functional>

namespace lectorio {

class AnimatedHeightBox;
class AnimationController;
class ShadowCaster;
class SurfaceEffect;

class DevotionalSetupOptionCard final : public TapSurface {
    Q_OBJECT
public:
    DevotionalSetupOptionCard(QString label, ColourRole accent, bool selected, std::function<void()> onTap,
                              QWidget *extra = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] const QString &label() const { return _label; }
    [[nodiscard]] bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    // Replaces the content below the label (none removes it); the card's height eases to fit.
    void setExtra(QWidget *extra);
    [[nodiscard]] QWidget *extra() const;

    // The pulse's scale at its progress: 1 → 1.04 over the first 40 %, back to 1 after.
    [[nodiscard]] static double _pulseScale(double progress);
    // The card's scale now: pressed and pulse together.
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressChanged(bool pressed) override;

private:
    void applyLook();

    QString _label;
    ColourRole _accent;
    bool _selected;
    KitText *_text;
    class DevotionalSetupIndicator *_indicator;
    AnimatedHeightBox *_extra;
    AnimationController *_selection; // 0 unselected … 1 selected
    AnimationController *_press;     // 1 … 0.97
    AnimationController *_pulse;
    SurfaceEffect *_effect;
    ShadowCaster *_caster = nullptr;
};

} // namespace lectorio
