/*
 * Routes each layer to its painter and turns scene inputs into resting values. The back, land and
 * wall painters share the one set of gradients in _shaders, while the front painter works from the
 * values and frame alone.
 */
#include "features/living_scene/presentation/scenes/exodus/exodus_scene.h"

#include "features/living_scene/presentation/scenes/exodus/exodus_paint.h"

namespace lectorio {

std::shared_ptr<const SceneValues> ExodusScene::settled(const SceneInputs &inputs) const
{
    // The timeline eases toward these same targets, so a settled scene matches where the animation
    // comes to rest.
    return ExodusTargets(inputs.state, inputs.showWord).toValues();
}

void ExodusScene::paintInDesignUnits(SceneLayer layer, QPainter &canvas, const Values &values, const SceneFrame &frame)
{
    switch (layer) {
    case SceneLayer::back:
        return paintExodusBack(canvas, _shaders, values, frame);
    case SceneLayer::landA:
        return paintExodusLand(canvas, _shaders, values, frame);
    case SceneLayer::glow:
        return;
    case SceneLayer::landB:
        return paintExodusWalls(canvas, _shaders, values, frame);
    case SceneLayer::front:
        return paintExodusFront(canvas, values, frame);
    }
}

} // namespace lectorio
