#pragma once

// The process-wide colour scheme every view reads when it paints, rewritten
// from the chosen reader palette.

#include "theme/bible_theme_palette.h"

namespace lectorio {

class AppColors final {
public:
    AppColors() = delete;

    // Writes a palette into the scheme; the theme is built from it afterwards.
    // The desktop always applies gradient chrome (the gradient drawn behind
    // the pages); without it a palette's gradient only tints its colours.
    static void applyPalette(const BibleThemePalette &palette, bool gradientChrome = true);

    [[nodiscard]] static QColor background();
    [[nodiscard]] static QColor surface();
    [[nodiscard]] static QColor surfaceLight();
    [[nodiscard]] static QColor primary();
    [[nodiscard]] static QColor primaryDark();
    [[nodiscard]] static QColor secondary();
    [[nodiscard]] static QColor accent();
    [[nodiscard]] static QColor text();
    [[nodiscard]] static QColor textSecondary();
    [[nodiscard]] static QColor textMuted();
    [[nodiscard]] static QColor border();
    [[nodiscard]] static QColor borderLight();
    [[nodiscard]] static QColor warning();
    [[nodiscard]] static Brightness brightness();
    // Behind pages: transparent when the palette has a gradient.
    [[nodiscard]] static QColor scaffold();
    [[nodiscard]] static const std::optional<QList<QColor>> &themeGradient();
    // The gradient drawn behind the pages.
    [[nodiscard]] static const std::optional<QList<QColor>> &gradient();
    [[nodiscard]] static bool stainedGlass();
    [[nodiscard]] static bool usesMobileGradientChrome();
    // The id of the palette last applied ("dark" at start).
    [[nodiscard]] static QString paletteId();
};

} // namespace lectorio
