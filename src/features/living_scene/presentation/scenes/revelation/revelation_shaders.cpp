/*
 * Holds the city's gradients, fixed at construction except for the sky, which mixes the page
 * colour into its upper part. The sky is built when first asked for or when the page colour
 * changes.
 */
#include "features/living_scene/presentation/scenes/revelation/revelation_shaders.h"

#include "features/living_scene/application/region_palette.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"

namespace lectorio {

namespace {

constexpr quint32 kCityPlain = 0xFFF6F1E4;
constexpr quint32 kCityHorizon = 0xFFFFF7E4;
constexpr quint32 kRadiance = 0xFFFCF0CF;
constexpr quint32 kShaft = 0xFFFFFDF5;
constexpr quint32 kTreeGlow = 0xFFFBE6AE;

} // namespace

RevelationShaders::RevelationShaders()
    : radiance({0xFFFFFDF4, withAlpha(kRadiance, 0.55), withAlpha(kRadiance, 0)}, {0, 0.45, 1}, {215, 630}, 340),
      shaft(LinearSpec::vertical({withAlpha(kShaft, 0), withAlpha(kShaft, 0.9)}, {0, 1}, 360, 640)),
      wall(LinearSpec::vertical({0xFFF6E7BD, 0xFFEAD196}, {0, 1}, 598, 650)),
      ground(LinearSpec::vertical({0xFFF1EBCC, 0xFFE4DFB8, 0xFFD3D1A2}, {0, 0.5, 1}, 658, 932)),
      water(LinearSpec::vertical({0xFFF3FAF8, 0xFFC6E4E9}, {0, 1}, 654, 944)),
      treeGlow({withAlpha(kTreeGlow, 0.85), withAlpha(kTreeGlow, 0)}, {0, 1}, {0, -70}, 54), _plain(kCityPlain)
{
}

void RevelationShaders::usePlain(quint32 color)
{
    // The sky may still be unbuilt here if the first page colour equals the default; sky() then
    // builds it.
    if (color == _plain)
        return;
    _plain = color;
    _sky = _buildSky();
}

const LinearSpec &RevelationShaders::sky()
{
    if (!_sky)
        _sky = _buildSky();
    // The reference follows the stored sky, so a later colour change alters what it shows.
    return *_sky;
}

// The upper sky follows the page; the horizon keeps the city's light.
LinearSpec RevelationShaders::_buildSky() const
{
    const auto toward = [this](quint32 color) { return shiftPlain(color, _plain, plainFraction(color, kCityHorizon)); };
    // The repeated end colours keep the page colour flat down to 0.4 of the height and the horizon
    // flat from 0.69; the blend happens only between them.
    return LinearSpec::vertical({_plain, _plain, toward(0xFFF8EFDA), toward(0xFFFBEFD1), kCityHorizon, kCityHorizon},
                                {0, 0.4, 0.56, 0.64, 0.69, 1.0}, 0, kSceneDesignHeight);
}

} // namespace lectorio
