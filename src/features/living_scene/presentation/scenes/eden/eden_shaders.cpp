/*
 * Holds the gradient specs of the garden in two groups. Those that do not depend on the page
 * colour are made in the constructor and stay constant. The sky and the warm glow depend on it, so
 * usePlain drops them and the next call of sky() or warm() builds them again.
 */
#include "features/living_scene/presentation/scenes/eden/eden_shaders.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"

namespace lectorio {

namespace {

constexpr quint32 kEdenRayColor = 0xFFFFF7E2;
constexpr quint32 kHazeColor = 0xFFF6ECD8;
constexpr quint32 kLifeGlowColor = 0xFFFBE3A6;

} // namespace

EdenShaders::EdenShaders()
    : sunHalo({withAlpha(0xFFFFF4DA, 0.95), withAlpha(0xFFFCE7C0, 0.45), withAlpha(0xFFFCE7C0, 0)}, {0, 0.45, 1},
              {215, 650}, 118),
      sunDisc({0xFFFFFCF2, 0xFFFFF0CE, 0xFFFADCA3}, {0, 0.6, 1}, {215, 646.7}, 36.3),
      rays(LinearSpec::vertical({withAlpha(kEdenRayColor, 0.6), withAlpha(kEdenRayColor, 0)}, {0, 1}, 592, 300)),
      haze(LinearSpec::vertical({withAlpha(kHazeColor, 0), withAlpha(kHazeColor, 0.55), withAlpha(kHazeColor, 0)},
                                {0, 0.5, 1}, 570, 720)),
      mist(sceneMistSpecs(0.9, 0.45)),
      lifeGlow({withAlpha(kLifeGlowColor, 0.8), withAlpha(kLifeGlowColor, 0)}, {0, 1}, {168, 624}, 52),
      river(LinearSpec::vertical({0xFFDDEEEC, 0xFFA6CCD3}, {0, 1}, 684, 950)),
      farDry(_ridge(farRidge(), farRidge().dry)), farWet(_ridge(farRidge(), farRidge().wet)),
      midDry(_ridge(midRidge(), midRidge().dry)), midWet(_ridge(midRidge(), midRidge().wet)),
      nearDry(_ridge(nearRidge(), nearRidge().dry)), nearWet(_ridge(nearRidge(), nearRidge().wet)),
      _plain(kScenePaperColor)
{
}

void EdenShaders::usePlain(quint32 color)
{
    // Without this check a repeated call with the same colour would discard both specs and force a
    // rebuild.
    if (color == _plain)
        return;
    _plain = color;
    // Ends the life of the stored specs, so a reference from sky() or warm() must not be kept
    // across a change of colour.
    _sky.reset();
    _warm.reset();
}

const LinearSpec &EdenShaders::sky()
{
    if (!_sky) {
        _sky = _buildSky();
        // Shared with warm(): reading both after one colour change adds two.
        ++_builds;
    }
    return *_sky;
}

const RadialSpec &EdenShaders::warm()
{
    if (!_warm) {
        _warm = _buildWarm();
        ++_builds;
    }
    return *_warm;
}

// The upper sky follows the page; the band near the horizon keeps its sand.
LinearSpec EdenShaders::_buildSky() const
{
    return LinearSpec::vertical({_plain, _plain, shiftPlain(0xFFF3EDE2, _plain, 0.19),
                                 shiftPlain(0xFFEEE4D3, _plain, 0.5), shiftPlain(0xFFEADDC8, _plain, 0.75), 0xFFE6D6BD},
                                {0, 0.4, 0.56, 0.66, 0.76, 1.0}, 0, kSceneDesignHeight);
}

RadialSpec EdenShaders::_buildWarm() const
{
    // The page colour enters just as the transparent outer stop, so the glow's tint runs towards
    // the page as it fades out.
    return {
        {withAlpha(0xFFFCDDA2, 0.95), withAlpha(0xFFF9E3BA, 0.5), withAlpha(_plain, 0)}, {0, 0.38, 1}, {215, 630}, 330};
}

} // namespace lectorio
