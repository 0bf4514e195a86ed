/*
 * Builds the storm's gradients from the constant tables and a few colours, as members fixed at
 * construction. Clouds and bands become lists with one entry per table row, in row order, so an
 * index into a table also finds its gradient.
 */
#include "features/living_scene/presentation/scenes/jonah/jonah_shaders.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/presentation/scenes/jonah/jonah_tables.h"

namespace lectorio {

namespace {

constexpr quint32 kLanternColor = 0xFFF6CF86;
constexpr quint32 kHaloColor = 0xFFB9CBDD;

QList<RadialSpec> cloudSpecs()
{
    QList<RadialSpec> specs;
    for (const CloudBank &c : kJonahClouds)
        specs.append(RadialSpec::ellipse(c.x, c.y, c.halfWidth, c.halfHeight,
                                         {withAlpha(0xFF3B4955, 0.95), withAlpha(0xFF34414C, 0.5),
                                          withAlpha(0xFF34414C, 0)},
                                         {0, 0.6, 1}));
    return specs;
}

QList<LinearSpec> bandSpecs()
{
    QList<LinearSpec> specs;
    for (const WaveBand &b : kJonahBands)
        specs.append(LinearSpec::vertical({b.topColor, b.bottomColor}, {0, 1}, b.top, b.bottom));
    return specs;
}

} // namespace

LinearSpec JonahShaders::_sky(quint32 c1, quint32 c2, quint32 c3, quint32 c4)
{
    // Passing c4 for both 0.7 and 1.0 makes the sky one flat colour over its lowest 30 %, and the
    // close stops from 0.6 to 0.7 pack the change of tone into a narrow strip above it.
    return LinearSpec::vertical({0xFF11181F, c1, c2, c3, c4, c4}, {0, 0.45, 0.6, 0.66, 0.7, 1.0}, 0,
                                kSceneDesignHeight);
}

JonahShaders::JonahShaders()
    : stormSky(_sky(0xFF151D25, 0xFF1D2831, 0xFF27343F, 0xFF30404C)),
      calmSky(_sky(0xFF162129, 0xFF223340, 0xFF2F4553, 0xFF3A5262)), clouds(cloudSpecs()), bands(bandSpecs()),
      lanternGlow({withAlpha(kLanternColor, 0.9), withAlpha(kLanternColor, 0)}, {0, 1}, {-26, -9}, 12),
      moonHalo({withAlpha(kHaloColor, 0.34), withAlpha(kHaloColor, 0.1), withAlpha(kHaloColor, 0)}, {0, 0.4, 1},
               {318, 446}, 96)
{
}

} // namespace lectorio
