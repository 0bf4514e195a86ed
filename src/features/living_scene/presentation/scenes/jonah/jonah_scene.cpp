/*
 * Joins the storm's targets, gradients and painters behind the scene interface. Settled values
 * come straight from the targets, bypassing the timeline and its easing, while a paint call hands
 * its layer to one free function; the weather painter alone gets no gradients.
 */
#include "features/living_scene/presentation/scenes/jonah/jonah_scene.h"

#include "features/living_scene/presentation/scenes/jonah/jonah_paint.h"

namespace lectorio {

std::shared_ptr<const SceneValues> JonahScene::settled(const SceneInputs &inputs) const
{
    return JonahTargets(inputs).toValues();
}

void JonahScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        return paintJonahBack(canvas, _shaders, values, frame);
    case SceneLayer::glow:
        return paintJonahSea(canvas, _shaders, values, frame);
    case SceneLayer::front:
        return paintJonahWeather(canvas, values, frame);
    case SceneLayer::landA:
    case SceneLayer::landB:
        return;
    }
}

} // namespace lectorio
