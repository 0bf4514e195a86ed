/*
 * Keeps one Scheme for the process, created from "dark" on first use and replaced whole by
 * applyPalette; the accessors read it at the moment of the call. schemeOf derives what goes beyond
 * the palette's own colours: the warning colour, the scaffold and the gradient to draw. Nothing
 * here repaints, so views show a new scheme when they next paint.
 */
#include "theme/app_colors.h"

#include "theme/colour_blend.h"

namespace lectorio {

namespace {

constexpr QRgb kWarningOnDark = 0xFFF5B642;
constexpr QRgb kWarningOnLight = 0xFF8A5A00;

// themeGradient is the palette's own gradient whatever the chrome; gradient is set only when it is
// to be drawn behind the pages.
struct Scheme {
    BibleThemePalette palette;
    QColor warning;
    QColor scaffold;
    std::optional<QList<QColor>> themeGradient;
    std::optional<QList<QColor>> gradient;
    bool stainedGlass = false;
};

// Without gradient chrome the page colours lean toward the gradient's stops.
void tintTowardGradient(BibleThemePalette &palette)
{
    // Reading stops[1] below needs at least two stops.
    if (!palette.gradient || palette.gradient->size() < 2)
        return;
    const QList<QColor> &stops = *palette.gradient;
    // With "aurora" the background's green goes from 26 toward the first stop's 42, 45 % of the
    // way, to about 33.
    palette.background = lerpColor(palette.background, stops.first(), 0.45);
    palette.surface = lerpColor(palette.surface, stops[1], 0.30);
    palette.surfaceLight = lerpColor(palette.surfaceLight, stops.last(), 0.30);
    palette.border = lerpColor(palette.border, stops.last(), 0.25);
    palette.borderLight = lerpColor(palette.borderLight, stops.last(), 0.25);
}

Scheme schemeOf(const BibleThemePalette &palette, bool gradientChrome)
{
    Scheme scheme;
    scheme.palette = palette;
    scheme.themeGradient = palette.gradient;
    if (gradientChrome)
        scheme.gradient = palette.gradient;
    else
        tintTowardGradient(scheme.palette);
    // Comes after the tint, so that without gradient chrome the scaffold is the tinted background.
    // Transparent lets the gradient behind the page show through.
    scheme.scaffold = scheme.gradient ? QColor(Qt::transparent) : scheme.palette.background;
    scheme.stainedGlass = palette.isStainedGlass();
    scheme.warning = QColor::fromRgba(palette.brightness == Brightness::dark ? kWarningOnDark : kWarningOnLight);
    return scheme;
}

Scheme &current()
{
    // Assigned in place, so references from gradient() and themeGradient() stay valid and read the
    // new palette after applyPalette.
    static Scheme scheme = schemeOf(BibleThemePalette::byId(QStringLiteral("dark")), true);
    return scheme;
}

} // namespace

void AppColors::applyPalette(const BibleThemePalette &palette, bool gradientChrome)
{
    current() = schemeOf(palette, gradientChrome);
}

QColor AppColors::background() { return current().palette.background; }
QColor AppColors::surface() { return current().palette.surface; }
QColor AppColors::surfaceLight() { return current().palette.surfaceLight; }
QColor AppColors::primary() { return current().palette.primary; }
QColor AppColors::primaryDark() { return current().palette.primaryDark; }
QColor AppColors::secondary() { return current().palette.secondary; }
QColor AppColors::accent() { return current().palette.accent; }
QColor AppColors::text() { return current().palette.text; }
QColor AppColors::textSecondary() { return current().palette.textSecondary; }
QColor AppColors::textMuted() { return current().palette.textMuted; }
QColor AppColors::border() { return current().palette.border; }
QColor AppColors::borderLight() { return current().palette.borderLight; }
QColor AppColors::warning() { return current().warning; }
Brightness AppColors::brightness() { return current().palette.brightness; }
QColor AppColors::scaffold() { return current().scaffold; }
const std::optional<QList<QColor>> &AppColors::themeGradient() { return current().themeGradient; }
const std::optional<QList<QColor>> &AppColors::gradient() { return current().gradient; }
bool AppColors::stainedGlass() { return current().stainedGlass; }
// True for a palette that has a gradient but was applied with gradientChrome false.
bool AppColors::usesMobileGradientChrome() { return current().themeGradient && !current().gradient; }
QString AppColors::paletteId() { return current().palette.id; }

} // namespace lectorio
