/*
 * Sets the colours, stops and extents of the sea's gradients in design units, with the tints used
 * at several strengths named once.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_shaders.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_transform.h"

namespace lectorio {

namespace {

constexpr quint32 kDawnColor = 0xFFE7C79E;
constexpr quint32 kSheenColor = 0xFF6F93B3;
constexpr quint32 kPathLightColor = 0xFFBED2E6;

} // namespace

// Colours and stops pair up by position, so a gradient's two lists must stay equally long. The
// sky's last two colours are equal, which holds it flat from 0.7 down. The sand and path light
// begin at 612, the horizon. The wall sheen runs leftward from x 213, as the right wall is a
// mirror image of the left.
ExodusShaders::ExodusShaders()
    : sky(LinearSpec::vertical({0xFF0A121E, 0xFF0D1726, 0xFF13233A, 0xFF1E3654, 0xFF27415F, 0xFF27415F},
                               {0, 0.42, 0.58, 0.655, 0.7, 1.0}, 0, kSceneDesignHeight)),
      horizonGlow({withAlpha(0xFFA9C3DE, 0.42), withAlpha(0xFF7E9CC0, 0.16), withAlpha(0xFF7E9CC0, 0)}, {0, 0.4, 1},
                  {215, 606}, 290),
      dawnGlow(
          RadialSpec::ellipse(215, 610.2, 170, 34, {withAlpha(kDawnColor, 0.34), withAlpha(kDawnColor, 0)}, {0, 1})),
      sea(LinearSpec::vertical({0xFF3A8199, 0xFF22596F, 0xFF0D2A3B}, {0, 0.3, 1}, 392, kSceneDesignHeight)),
      wallSheen({withAlpha(kSheenColor, 0.55), withAlpha(kSheenColor, 0.08), withAlpha(kSheenColor, 0)}, {0, 0.5, 1},
                {213, 0}, {-10, 0}),
      sand(LinearSpec::vertical({0xFF394250, 0xFF4B4840, 0xFF6A624F}, {0, 0.5, 1}, 612, kSceneDesignHeight)),
      pathLight(LinearSpec::vertical({withAlpha(kPathLightColor, 0.18), withAlpha(kPathLightColor, 0.04)}, {0, 1}, 612,
                                     kSceneDesignHeight))
{
}

} // namespace lectorio
