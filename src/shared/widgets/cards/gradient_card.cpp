/*
 * Computes card fills, borders, shadows and glass overlays from the palette as it stands at each
 * call. Nothing is kept between calls, so a decoration a caller holds on to does not follow a
 * later palette change. The full-card builders share stainedGlassCardOverlay(), and two of them
 * take their fill from deepenedCardGradient(). An empty optional from these helpers means the
 * palette has no such layer, and a builder without a gradient falls back to the flat surface
 * colour.
 */
#include "shared/widgets/cards/gradient_card.h"

#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

namespace lectorio {

namespace {

constexpr QRgb kTextureShade = 0xFF0A0A14;

} // namespace

// fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor would ignore, leaving a
// solid black shadow: 0x59 is 89 of 255, about 0.35.
BoxShadow cardShadow() { return {QColor::fromRgba(0x59000000), QPointF(0, 5), 14, 0}; }

std::optional<BoxImageLayer> stainedGlassCardOverlay()
{
    if (!AppColors::stainedGlass())
        return std::nullopt;
    // Starting from the primary colour makes the glass follow the palette; the blend then goes
    // about two thirds of the way to the near-black shade.
    const QColor tint = lerpColor(AppColors::primary(), QColor::fromRgba(kTextureShade), 0.66);
    return BoxImageLayer{StainedGlassTexture{tint, 7, 360}, 0.3};
}

std::optional<QList<QColor>> deepenedCardGradient()
{
    const auto &stops = AppColors::themeGradient();
    // The null test must come first, as the size is read through the optional. A lone stop counts
    // as no gradient.
    if (!stops || stops->size() < 2)
        return std::nullopt;
    const double factor = AppColors::gradient() ? 0.4 : 0.18;
    QList<QColor> deepened;
    for (const QColor &stop : *stops)
        deepened.append(lerpColor(stop, Qt::black, factor));
    return deepened;
}

std::optional<BoxGradient> stainedGlassCardGradient()
{
    if (!AppColors::usesMobileGradientChrome())
        return std::nullopt;
    const auto colours = deepenedCardGradient();
    if (!colours)
        return std::nullopt;
    return BoxGradient{*colours, {0, 0}, {1, 1}};
}

BoxDecoration gradientCardDecoration(double radius, const GradientCardOptions &options)
{
    BoxDecoration decoration;
    std::optional<QList<QColor>> colours;
    // Under the app-wide gradient the colours stay empty and the card is painted flat, so
    // deepenedCardGradient() is reached from here only with its 0.18 factor.
    if (AppColors::themeGradient() && !AppColors::gradient())
        colours = deepenedCardGradient();
    if (colours)
        decoration.gradient = BoxGradient{*colours, {0, 0}, {1, 1}};
    else
        decoration.color = AppColors::surface();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = options.borderColor.value_or(AppColors::border());
    decoration.borderWidth = 1.0;
    decoration.radii = CornerRadii::all(radius);
    if (options.shadow)
        decoration.shadows = {cardShadow()};
    return decoration;
}

// Differs from gradientCardDecoration() in that mobile gradient chrome decides on the gradient.
// Shadows and border width are not set and keep the defaults of BoxDecoration.
BoxDecoration stainedGlassCardDecoration(double radius, std::optional<QColor> borderColor)
{
    BoxDecoration decoration;
    if (const std::optional<BoxGradient> gradient = stainedGlassCardGradient())
        decoration.gradient = gradient;
    else
        decoration.color = AppColors::surface();
    decoration.image = stainedGlassCardOverlay();
    decoration.borderColor = borderColor.value_or(AppColors::border());
    decoration.radii = CornerRadii::all(radius);
    return decoration;
}

BoxDecoration frostedInsetDecoration(double radius)
{
    BoxDecoration decoration;
    decoration.color = withAlpha(AppColors::background(), 0.5);
    decoration.radii = CornerRadii::all(radius);
    return decoration;
}

// In the dark the card is a darker step of the background. In the light it equals the background,
// so the fill alone does not set it apart.
QColor plainCardColor()
{
    if (AppColors::brightness() == Brightness::dark)
        return lerpColor(AppColors::background(), Qt::black, 0.35);
    return AppColors::background();
}

// The surface is already mixed in, so the tint looks right only where the text lies on the surface
// colour.
QColor textHighlightColor(const QColor &colour, double alpha)
{
    return compositeOver(withAlpha(colour, alpha), AppColors::surface());
}

bool accentCardUsesLightLook(double backgroundLuminance) { return backgroundLuminance > 0.5; }

// The background's luminance, not the accent's, picks the look. The light one is an opaque
// gradient running straight down, with a shadow; the dark one is a translucent diagonal without a
// shadow, so the ground shows through. Asking for texture adds it only when the palette is stained
// glass.
BoxDecoration accentCardDecoration(const QColor &accent, double radius, bool texture)
{
    BoxDecoration decoration;
    if (accentCardUsesLightLook(relativeLuminance(AppColors::background()))) {
        decoration.gradient = BoxGradient{{lerpColor(accent, Qt::black, 0.22), lerpColor(accent, Qt::black, 0.46)},
                                          {0.5, 0},
                                          {0.5, 1}};
        decoration.borderColor = lerpColor(accent, Qt::white, 0.12);
        decoration.shadows = {cardShadow()};
    } else {
        decoration.gradient = BoxGradient{{withAlpha(accent, 0.4), withAlpha(accent, 0.15)}, {0, 0}, {1, 1}};
        decoration.borderColor = withAlpha(accent, 0.4);
    }
    decoration.borderWidth = 1.0;
    decoration.radii = CornerRadii::all(radius);
    if (texture)
        decoration.image = stainedGlassCardOverlay();
    return decoration;
}

} // namespace lectorio
