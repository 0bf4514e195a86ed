/*
 * Paints the recipe landscape in four passes, from the sky to the birds. For the back and front
 * passes recipeStrengths first turns the frame's values into strengths, choosing the light or the
 * dark set; the land passes read the values directly. A faded beat hands its painter the faded
 * palette, any other beat hands it null. The gradients come from RecipeShaders, whose sky and glow
 * must already match the frame's page colour.
 */
#include "features/living_scene/presentation/scenes/recipe/recipe_paint.h"

#include "features/living_scene/application/scene_ambient.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/recipe/recipe_values.h"
#include "features/living_scene/presentation/scenes/recipe/terrain_structures.h"
#include "features/living_scene/presentation/scenes/scene_painters.h"
#include "features/living_scene/presentation/scenes/star_field.h"

#include <algorithm>

namespace lectorio {

namespace {

// The nightBand gradient in RecipeShaders spans the same 560 to 660 and is clear at both ends; a
// shorter fill here would show a hard edge.
constexpr double kNightBandTop = 560;
constexpr double kNightBandBottom = 660;

// Gives the address of the caller's palette, not a copy, so the pointer lasts only as long as that
// palette.
const FadedColors *paletteWhen(bool faded, const FadedColors &palette)
{
    return faded ? &palette : nullptr;
}

void paintLightSky(QPainter &canvas, RecipeShaders &s, const RecipeValues &v, const RecipeStrengths &k,
                   const SceneFrame &frame, const FadedColors &faded)
{
    const FadedColors *glowPalette = paletteWhen(v.glowFaded, faded);
    paintWarmGlow(canvas, frame, s.warm(), glowPalette, k.warmGlow);
    paintRays(canvas, frame, s.rays, paletteWhen(v.raysFaded, faded), k.rays, s.mood.sunX);
    paintSun(canvas, frame, s.disc(), glowPalette, s.halo(), k.sunOpacity, k.sunOffset,
             {s.mood.sunX, s.mood.haloRadius, s.mood.withDisc});
}

void paintDarkSky(QPainter &canvas, RecipeShaders &s, const RecipeValues &v, const RecipeStrengths &k,
                  const SceneFrame &frame, const FadedColors &faded)
{
    paintWarmGlow(canvas, frame, s.warm(), paletteWhen(v.glowFaded, faded), k.warmGlow);
    _paintStars(canvas, frame, k.stars);
    if (k.nightBand > 0) {
        const QRectF view = frame.transform.designViewport();
        // The palette follows raysFaded because the band's strength is the rays value in a dark
        // mood.
        canvas.fillRect(QRectF(QPointF(view.left(), kNightBandTop), QPointF(view.right(), kNightBandBottom)),
                        *s.nightBand.build(paletteWhen(v.raysFaded, faded), k.nightBand));
    }
}

} // namespace

RecipeStrengths recipeStrengths(bool dark, const RecipeValues &v, const SceneFrame &frame)
{
    if (dark) {
        // A still frame takes 0.875, midway between 0.75 and 1, so its glow doesn't depend on the
        // clock.
        const double breath = frame.moving ? 0.75 + 0.25 * bounce(frame.time, 8) : 0.875;
        // The night's motes rise from the start; it has no birds.
        return {
            .warmGlow = (0.65 * v.glow + 0.35) * breath, .stars = 0.5 * v.glow + 0.5, .nightBand = v.rays, .motes = 1};
    }
    // The sun rises with the glow alone, from 18 units low to 60 units high.
    return {.warmGlow = 0.76 * v.glow + 0.16,
            .sun = true,
            .sunOpacity = 0.45 * v.glow + 0.55,
            .sunOffset = 18 - 78 * v.glow,
            .rays = v.rays,
            .motes = v.motes,
            .birds = v.birds};
}

void paintRecipeBack(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                     const FadedColors &faded)
{
    paintSky(canvas, frame, shaders.sky());
    const RecipeStrengths strengths = recipeStrengths(shaders.isDark(), values, frame);
    if (shaders.isDark())
        paintDarkSky(canvas, shaders, values, strengths, frame, faded);
    else
        paintLightSky(canvas, shaders, values, strengths, frame, faded);
}

void paintRecipeLandA(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded)
{
    const FadedColors *land = paletteWhen(values.landFaded, faded);
    // The dry ridge is painted whatever the state and the coloured one over it by values.land, so
    // colour can come in without the hill itself fading.
    paintRidge(canvas, frame, shaders.far, shaders.farDry);
    paintRidge(canvas, frame, shaders.far, shaders.farWet, land, values.land);
    if (shaders.terrain.structure != TerrainStructure::none)
        paintTerrainStructure(canvas, shaders, frame);
    // Haze comes after the structure and before the mid ridge, so it veils the horizon but not the
    // nearer hill.
    paintHaze(canvas, frame, shaders.haze());
    paintRidge(canvas, frame, shaders.mid, shaders.midDry);
    paintRidge(canvas, frame, shaders.mid, shaders.midWet, land, values.land);
}

void paintRecipeLandB(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded)
{
    paintRidge(canvas, frame, shaders.near, shaders.nearDry);
    paintRidge(canvas, frame, shaders.near, shaders.nearWet, paletteWhen(values.landFaded, faded), values.land);
}

void paintRecipeFront(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded)
{
    paintMistBands(canvas, frame, shaders.mist(), values.mist);
    const RecipeStrengths strengths = recipeStrengths(shaders.isDark(), values, frame);
    // The motes' strength only turns them gold: their opacity follows it too.
    const double motes = strengths.motes;
    if (motes > 0) {
        canvas.save();
        // Multiplies the opacity already set, so an outer fade still counts; the restore below
        // keeps the birds from inheriting it.
        canvas.setOpacity(canvas.opacity() * std::min(1.0, motes));
        paintMotes(canvas, frame, motes);
        canvas.restore();
    }
    paintBirds(canvas, frame, paletteWhen(values.birdsFaded, faded), strengths.birds);
}

} // namespace lectorio
