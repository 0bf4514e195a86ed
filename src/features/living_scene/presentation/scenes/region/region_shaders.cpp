/*
 * Holds a region's gradients in two groups: those fixed by the palette are made in the
 * constructor, while the sky and warm glow also depend on the page colour and are made on demand.
 * usePlain sets that colour and has to run before the two are read.
 */
#include "features/living_scene/presentation/scenes/region/region_shaders.h"

#include "features/living_scene/presentation/scenes/scene_painters.h"

namespace lectorio {

namespace {

constexpr quint32 kRayColor = 0xFFFFF7E2;

} // namespace

// Members initialise in the order they are declared, so the ridges must stay declared ahead of the
// dry and wet gradients that read them.
RegionShaders::RegionShaders(const RegionPalette &p)
    : palette(p), far(landRidge(farRidge(), p.farLand)), mid(landRidge(midRidge(), p.midLand)),
      near(landRidge(nearRidge(), p.nearLand)), farDry(_ridge(far, far.dry)), farWet(_ridge(far, far.wet)),
      midDry(_ridge(mid, mid.dry)), midWet(_ridge(mid, mid.wet)), nearDry(_ridge(near, near.dry)),
      nearWet(_ridge(near, near.wet)),
      halo({withAlpha(0xFFFFF4DA, 0.95), withAlpha(0xFFFCE7C0, 0.45), withAlpha(0xFFFCE7C0, 0)}, {0, 0.45, 1},
           {p.sunX, 650}, p.haloRadius),
      disc({0xFFFFFCF2, 0xFFFFF0CE, 0xFFFADCA3}, {0, 0.6, 1}, {p.sunX, 646.7}, 36.3),
      rays(LinearSpec::vertical({withAlpha(kRayColor, 0.6), withAlpha(kRayColor, 0)}, {0, 1}, 592, 300)),
      haze(LinearSpec::vertical({withAlpha(p.haze, 0), withAlpha(p.haze, 0.55), withAlpha(p.haze, 0)}, {0, 0.5, 1}, 570,
                                720)),
      mist(sceneMistSpecs(0.9, 0.45))
{
}

void RegionShaders::usePlain(quint32 color)
{
    if (color == _plain)
        return;
    // Set first, because both builders read it. When the colour is unchanged nothing is built
    // here, and sky() and warm() fill themselves in.
    _plain = color;
    _sky = buildSky();
    _warm = buildWarm();
}

const LinearSpec &RegionShaders::sky()
{
    if (!_sky)
        _sky = buildSky();
    return *_sky;
}

const RadialSpec &RegionShaders::warm()
{
    if (!_warm)
        _warm = buildWarm();
    return *_warm;
}

LinearSpec RegionShaders::buildSky() const
{
    const QList<double> fractions = palette.skyMidFractions();
    // Equal stops at 0 and 0.4 keep the top 40% of the height in the flat page colour. Six colours
    // must match the six positions below.
    QList<quint32> colors{_plain, _plain};
    for (qsizetype i = 0; i < 3; ++i)
        colors.push_back(shiftPlain(palette.sky[i], _plain, fractions[i]));
    colors.push_back(palette.horizon);
    return LinearSpec::vertical(colors, {0, 0.4, 0.56, 0.66, 0.76, 1}, 0, kSceneDesignHeight);
}

RadialSpec RegionShaders::buildWarm() const
{
    return {{withAlpha(palette.warmInner, 0.95), withAlpha(palette.warmOuter, 0.5), withAlpha(_plain, 0)},
            {0, 0.38, 1},
            {palette.sunX, 630},
            palette.warmRadius};
}

} // namespace lectorio
