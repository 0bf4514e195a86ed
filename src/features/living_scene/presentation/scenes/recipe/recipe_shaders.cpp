/*
 * Builds a recipe scene's gradients from its mood and terrain. Ridges, rays and the night band are
 * fixed at construction. The sky and warm glow also depend on the page colour, so usePlain
 * rebuilds those two, while the halo, disc, haze and mist don't use it and are built once, on
 * first request.
 */
#include "features/living_scene/presentation/scenes/recipe/recipe_shaders.h"

#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr quint32 kRecipeRayColor = 0xFFFFF7E2;
constexpr quint32 kNightBandColor = 0xFFE8C9A0;
constexpr double kDarkLand = 0.58;
constexpr double kDarkBlueLift = 0.0126;

// Clamped before rounding, so a channel past 1 gives 255 instead of spilling into the next
// channel's bits.
quint32 channelByte(double value)
{
    return quint32(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The land drawn in a mood's own colours: shaded down under a dark sky.
QList<quint32> moodShade(const MoodPalette &mood, const QList<quint32> &colors)
{
    if (!mood.isDark())
        return colors;
    QList<quint32> out;
    out.reserve(colors.size());
    for (const quint32 color : colors)
        out.push_back(darkShade(color));
    return out;
}

} // namespace

// A channel still at 255 after desaturation becomes 0.58 × 255, rounded to 148, or 151 for blue
// with its lift; black becomes 0xFF000003. The input's alpha is dropped.
quint32 darkShade(quint32 color)
{
    const quint32 s = saturate(color, 0.7);
    const double r = qRed(s) / 255.0 * kDarkLand;
    const double g = qGreen(s) / 255.0 * kDarkLand;
    const double b = qBlue(s) / 255.0 * kDarkLand + kDarkBlueLift;
    return 0xFF000000u | (channelByte(r) << 16) | (channelByte(g) << 8) | channelByte(b);
}

// Members initialise in declaration order, which matters here: the ridges need mood and terrain,
// their gradients need the ridges, and buildSky and buildWarm need mood and _plain. A mood without
// a background starts from the paper colour.
RecipeShaders::RecipeShaders(const MoodPalette &m, const TerrainPalette &t)
    : mood(m), terrain(t), far(landRidge(farRidge(), moodShade(m, t.far))),
      mid(landRidge(midRidge(), moodShade(m, t.mid))), near(landRidge(nearRidge(), moodShade(m, t.near))),
      farDry(_ridge(far, far.dry)), farWet(_ridge(far, far.wet)), midDry(_ridge(mid, mid.dry)),
      midWet(_ridge(mid, mid.wet)), nearDry(_ridge(near, near.dry)), nearWet(_ridge(near, near.wet)),
      rays(LinearSpec::vertical({withAlpha(kRecipeRayColor, 0.6), withAlpha(kRecipeRayColor, 0)}, {0, 1}, 592, 300)),
      nightBand(LinearSpec::vertical(
          {withAlpha(kNightBandColor, 0), withAlpha(kNightBandColor, 0.45), withAlpha(kNightBandColor, 0)},
          {0, 0.55, 1}, 560, 660)),
      _plain(m.background.value_or(kScenePaperColor)), _sky(buildSky()), _warm(buildWarm())
{
}

void RecipeShaders::usePlain(quint32 color)
{
    if (color == _plain)
        return;
    _plain = color;
    _sky = buildSky();
    _warm = buildWarm();
}

const RadialSpec &RecipeShaders::halo()
{
    // Filled once and never replaced, so the returned reference stays good for the life of this
    // object.
    if (!_halo)
        _halo.emplace(
            QList<quint32>{withAlpha(0xFFFFF4DA, 0.95), withAlpha(0xFFFCE7C0, 0.45), withAlpha(0xFFFCE7C0, 0)},
            QList<double>{0, 0.45, 1}, QPointF(mood.sunX, 650), mood.haloRadius);
    return *_halo;
}

const RadialSpec &RecipeShaders::disc()
{
    if (!_disc)
        _disc.emplace(QList<quint32>{0xFFFFFCF2, 0xFFFFF0CE, 0xFFFADCA3}, QList<double>{0, 0.6, 1},
                      QPointF(mood.sunX, 646.7), 36.3);
    return *_disc;
}

const LinearSpec &RecipeShaders::haze()
{
    if (!_haze) {
        // The middle stop falls at 645, and both ends are clear so that the band shows no edge.
        const double middle = isDark() ? 0.3 : 0.55;
        _haze = LinearSpec::vertical({withAlpha(mood.haze, 0), withAlpha(mood.haze, middle), withAlpha(mood.haze, 0)},
                                     {0, 0.5, 1}, 570, 720);
    }
    return *_haze;
}

const std::array<RadialSpec, 4> &RecipeShaders::mist()
{
    if (!_mist)
        _mist = isDark() ? sceneMistSpecs(0.25, 0.1) : sceneMistSpecs(0.9, 0.45);
    return *_mist;
}

LinearSpec RecipeShaders::buildSky() const
{
    // The bands are used as they are on the mood's base colour; on another page colour each one is
    // shifted by the share plainFraction finds for it. The six stops take two plain colours, the
    // bands and the horizon, so mood.sky has to hold three. The top 40 % stays flat page colour.
    const quint32 base = mood.background.value_or(kScenePaperColor);
    QList<quint32> colors{_plain, _plain};
    for (const quint32 band : mood.sky)
        colors.push_back(_plain == base ? band
                                        : shiftPlain(band, _plain, plainFraction(band, mood.horizon, base), base));
    colors.push_back(mood.horizon);
    return LinearSpec::vertical(colors, {0, 0.4, 0.56, 0.66, 0.76, 1}, 0, kSceneDesignHeight);
}

RadialSpec RecipeShaders::buildWarm() const
{
    const bool dark = isDark();
    return {{withAlpha(mood.warmInner, dark ? 0.42 : 0.95), withAlpha(mood.warmOuter, dark ? 0.16 : 0.5),
             withAlpha(_plain, 0)},
            {0, 0.38, 1},
            {mood.sunX, 630},
            mood.warmRadius};
}

} // namespace lectorio
