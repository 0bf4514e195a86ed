#pragma once

// The recipe scene's own painting of its layers, without the motifs: sky,
// glow and sun (or stars and the night band), the ridges with the terrain's
// structure and haze, and mist, motes and birds. The canvas is in design units.

#include "features/living_scene/presentation/scenes/recipe/recipe_values.h"

#include <QPainter>

namespace lectorio {

class FadedColors;
class RecipeShaders;
struct SceneFrame;

// What the sky, sun, stars, night band, motes and birds are given for one
// frame. A light mood has a sun and rays, a dark one stars and the band.
struct RecipeStrengths final {
    double warmGlow = 0;
    bool sun = false;
    double sunOpacity = 0;
    double sunOffset = 0; // positive is lower
    double rays = 0;
    double stars = 0;
    double nightBand = 0;
    double motes = 0;
    double birds = 0;

    friend bool operator==(const RecipeStrengths &, const RecipeStrengths &) = default;
};

[[nodiscard]] RecipeStrengths recipeStrengths(bool dark, const RecipeValues &values, const SceneFrame &frame);

void paintRecipeBack(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                     const FadedColors &faded);
void paintRecipeLandA(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded);
void paintRecipeLandB(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded);
void paintRecipeFront(QPainter &canvas, RecipeShaders &shaders, const RecipeValues &values, const SceneFrame &frame,
                      const FadedColors &faded);

} // namespace lectorio
