/*
 * Joins the garden's parts into one scene: it computes the resting values for given inputs and
 * sends each layer to its painter. The painters receive the scene itself and can reach the shaders
 * and faded colours through it.
 */
#include "features/living_scene/presentation/scenes/eden/eden_scene.h"

#include "features/living_scene/presentation/scenes/eden/eden_paint.h"
#include "features/living_scene/presentation/scenes/eden/eden_shapes.h"

namespace lectorio {

EdenScene::EdenScene() : _faded(0.12) {}

EdenShaders &EdenScene::shaders()
{
    if (!_shaders)
        _shaders.emplace();
    return *_shaders;
}

std::shared_ptr<const SceneValues> EdenScene::settled(const SceneInputs &inputs) const
{
    // The counts go in as far, flowers, near. All three have the same type, so a swap would
    // compile and give lists of the wrong length.
    return EdenTargets(inputs.state, inputs.showWord)
        .toValues(edenFarPlants().size(), edenFlowers().size(), edenNearPlants().size());
}

void EdenScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        return paintEdenBack(canvas, *this, values, frame);
    case SceneLayer::landA:
        return paintEdenLandA(canvas, *this, values, frame);
    case SceneLayer::glow:
        return paintEdenLifeGlow(canvas, *this, values, frame);
    case SceneLayer::landB:
        return paintEdenLandB(canvas, *this, values, frame);
    case SceneLayer::front:
        return paintEdenFront(canvas, *this, values, frame);
    }
}

} // namespace lectorio
