#pragma once

// The looks of the app's cards, computed from the current palette: pure
// functions of AppColors and their arguments.

#include "shared/widgets/effects/box_decoration.h"

#include <QColor>
#include <QList>

#include <optional>

namespace lectorio {

// Black at 35 %, 5 down, blur 14.
[[nodiscard]] BoxShadow cardShadow();

struct GradientCardOptions {
    std::optional<QColor> borderColor; // AppColors::border when absent
    bool shadow = true;
};
[[nodiscard]] BoxDecoration gradientCardDecoration(double radius, const GradientCardOptions &options = {});
// The palette's glass texture at 30 % over a card; none unless the palette is stained glass.
[[nodiscard]] std::optional<BoxImageLayer> stainedGlassCardOverlay();
// The theme gradient's stops darkened (by 0.18, or 0.4 under the app-wide gradient); none below two stops.
[[nodiscard]] std::optional<QList<QColor>> deepenedCardGradient();
// Top-left to bottom-right through the deepened stops, only under mobile gradient chrome.
[[nodiscard]] std::optional<BoxGradient> stainedGlassCardGradient();
// The kit's stained-glass card: the deepened gradient (else the surface), the
// glass overlay, a thin border (the border colour unless given) and round corners.
[[nodiscard]] BoxDecoration stainedGlassCardDecoration(double radius, std::optional<QColor> borderColor = std::nullopt);
[[nodiscard]] BoxDecoration frostedInsetDecoration(double radius = 12);
[[nodiscard]] QColor plainCardColor();
// The colour at the alpha laid over the surface: an opaque tint for marking text.
[[nodiscard]] QColor textHighlightColor(const QColor &colour, double alpha);
// The light look above a background luminance of 0.5, the dark one at 0.5 and below.
[[nodiscard]] bool accentCardUsesLightLook(double backgroundLuminance);
[[nodiscard]] BoxDecoration accentCardDecoration(const QColor &accent, double radius, bool texture = true);

} // namespace lectorio
