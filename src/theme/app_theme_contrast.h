#pragma once

// Foreground colours chosen by contrast, so that text and icons stay legible
// on every reader palette, light or dark, whatever its accent colours.

#include <QColor>

#include <optional>

namespace lectorio {

// The WCAG 2 relative luminance of the colour's sRGB channels (alpha ignored), 0..1.
[[nodiscard]] double relativeLuminance(const QColor &colour);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1 to 21, symmetric.
[[nodiscard]] double contrastRatio(const QColor &a, const QColor &b);

// AppColors.text, else AppColors.background, when either reaches 4.5 on the
// background; otherwise near-black or near-white by the background's luminance.
[[nodiscard]] QColor legibleOn(const QColor &background);
// AppColors.primary when it reaches minRatio on the background, else legibleOn.
[[nodiscard]] QColor accentOn(const QColor &background, double minRatio = 3.0);
// A quiet control tone (outline, inactive thumb) visible on the background
// and, when given, on the fill as well.
[[nodiscard]] QColor controlToneOn(const QColor &background, const std::optional<QColor> &andFill = std::nullopt);
// The colour itself when readable, else the first of up to 24 lightness
// steps of 0.04 (darker on light backgrounds, lighter on dark) that is.
[[nodiscard]] QColor readableHueOn(const QColor &colour, const QColor &background, double minRatio = 4.5);
// A tint (a topic's colour) for an icon, a mark or a label on the ground:
// itself when it stands out from the ground enough, else the variant the
// palette gives tints there, blended 45 % toward black on a light ground and
// 55 % toward white on a dark one.
[[nodiscard]] QColor tintOn(const QColor &tint, const QColor &ground, double minRatio = 3.0);

} // namespace lectorio
