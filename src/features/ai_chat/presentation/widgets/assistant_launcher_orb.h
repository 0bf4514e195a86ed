#pragma once

// The floating assistant button of the narrow layout: a 46 px disc in the
// surface colour with a shadow, the aura inside and a sparkle on top.

#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/shell/assistant_orb_metrics.h"

namespace lectorio {

class AssistantVoiceVisualizer;
class SurfaceEffect;

class AssistantLauncherOrb final : public TapSurface {
    Q_OBJECT
public:
    static constexpr int kDiameter = AssistantOrbMetrics::kDiameter;

    explicit AssistantLauncherOrb(std::function<void()> onTap, QWidget *parent = nullptr);

    [[nodiscard]] AssistantVoiceVisualizer *aura() const { return _aura; }
    // The fade and shrink while the sheet is open.
    void setPresence(double opacity, double scale);
    [[nodiscard]] double opacity() const;
    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SurfaceEffect *_effect;
    AssistantVoiceVisualizer *_aura;
};

} // namespace lectorio
